#pragma once
// One field's history on the graphs page: a header with its colour, name and
// unit, then the averages as a line with the min/max band over the shown
// window, marking the bucket nearest the shared cursor. Without points: "No
// history in this range yet." and, for short ranges, "Show 7 days". When its
// history could not be loaded it says so, with Retry, above whatever points
// it still has.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/design/CardStyle.h"
#include "core/fields/ChartPoints.h"
#include "core/fields/GraphChoices.h"

namespace qv::design {
class FailureNote;
class QVBtn;
class StyledLabel;
}  // namespace qv::design
namespace qv::design::charts {
class ChartCursor;
class ChartView;
struct SeriesData;
}  // namespace qv::design::charts

namespace qv::app::pages {

struct FieldChartInput {
    std::string field;
    QString title;
    std::string unit;
    const std::vector<fields::ChartPoint>* points = nullptr;  // none while absent
    std::uint64_t revision = 0;                               // changes whenever the points do
    fields::Window window;                                    // ms since 1970
    bool linked = true;
    bool offerWeek = false;
    std::optional<QString> failure;  // why the history could not be loaded
};

class FieldChartCard : public design::Card {
    Q_OBJECT
public:
    // `retry` runs the field's load again.
    FieldChartCard(design::charts::ChartCursor& cursor, std::function<void()> showWeek,
                   std::function<void(const std::string& field)> retry, QWidget* parent = nullptr);
    void setInput(const FieldChartInput& input);
    const std::string& field() const { return field_; }
    design::charts::ChartView* chart() const { return chart_; }
    bool emptyShown() const;
    bool weekOffered() const;
    // Empty while the history loaded.
    QString failureText() const;
    void retry();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the chart was last drawn from: the same again sets nothing, and the
    // same points keep their series, so a page of twelve charts rebuilds only
    // what changed.
    struct Drawn {
        std::string field;
        std::uint64_t revision = 0;
        fields::Window window;
        bool linked = true;
        std::string unit;
        bool operator==(const Drawn&) const = default;
    };

    std::string field_;
    std::optional<Drawn> drawn_;
    std::shared_ptr<const design::charts::SeriesData> series_;
    design::StyledLabel* title_ = nullptr;
    design::StyledLabel* unit_ = nullptr;
    QWidget* dot_ = nullptr;
    design::charts::ChartView* chart_ = nullptr;
    QWidget* empty_ = nullptr;
    design::QVBtn* week_ = nullptr;
    design::FailureNote* failure_ = nullptr;
};

}  // namespace qv::app::pages
