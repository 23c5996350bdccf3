#pragma once
// One field of the selected car in a sheet over the data page: its
// description, the current raw reading, its history over a day, a week or a
// month with a scrubbing cursor, the period's min/avg/max in the member's
// units, and "Graph this field" for the graphs page.

#include <exception>
#include <functional>
#include <optional>

#include "app/data/DataLook.h"
#include "app/model/Tasks.h"
#include "core/model/FieldHistory.h"
#include "core/model/Latest.h"

namespace qv::app {
class AppModel;
}
namespace qv::design {
class FailureNote;
class QVBtn;
class Segment;
}  // namespace qv::design
namespace qv::design::charts {
class ChartView;
}

namespace qv::app::pages {

struct FieldDetailInput {
    std::string field;
    QString title;
    std::optional<std::string> about;
    std::optional<FieldEntry> entry;
};

class FieldDetailSheet : public DataSheetFrame {
    Q_OBJECT
public:
    FieldDetailSheet(AppModel& model, FieldDetailInput input, QWidget* parent = nullptr);

    double hours() const { return hours_; }
    void setHours(double hours);
    // Shows a history as if it had been loaded (tests, the gallery).
    void showHistory(const std::vector<HistoryPoint>& points);
    QString statText(int index) const;  // 0 min, 1 avg, 2 max
    bool graphButtonShown() const;
    QString graphButtonText() const;
    QString graphButtonSymbol() const;
    void graphThisField();
    QString failureText() const;
    bool emptyShown() const;
    design::charts::ChartView* chart() const { return chart_; }

private:
    void load();
    void showFailure(const QString& title, std::exception_ptr error, std::function<void()> retry);
    void render();

    AppModel& model_;
    FieldDetailInput input_;
    double hours_ = 24;
    std::vector<HistoryPoint> points_;
    bool graphed_ = false;
    TaskRunner loader_;
    design::Segment* periods_ = nullptr;
    design::charts::ChartView* chart_ = nullptr;
    QWidget* stats_ = nullptr;
    std::array<design::StyledLabel*, 3> statValues_{};
    QWidget* empty_ = nullptr;  // "No numeric history for this field." with its padding
    design::FailureNote* failure_ = nullptr;
    design::QVBtn* graphButton_ = nullptr;
};

}  // namespace qv::app::pages
