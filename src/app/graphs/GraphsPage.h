#pragma once
// History charts of up to twelve fields of the selected car over a preset or
// custom range: one chart per field or one combined chart, a shared cursor,
// the car's state timeline, and the field picker. Loads run one after the
// other through the cache; the charts fill in as the answers land.

#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "app/graphs/GraphFieldPicker.h"
#include "app/graphs/GraphsModel.h"
#include "app/model/Tasks.h"
#include "app/page/Page.h"
#include "app/services/GraphHistoryLoad.h"

class QVBoxLayout;
class QWidget;

namespace qv::design {
class DateRangePicker;
class FailureNote;
class FlowLayout;
class PopUpButton;
class QuorvelToggle;
class QVBtn;
class Segment;
class StyledLabel;
class TileGrid;
}  // namespace qv::design
namespace qv::design::charts {
class ChartCursor;
}

namespace qv::app {
class AppModel;
class GraphCacheGate;
class PageRegistry;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class CombinedChartCard;
class FieldChartCard;
class GraphFieldPicker;
class StateTimelineCard;

class GraphsPage : public Page {
    Q_OBJECT
public:
    // `gate`: where the loads go; the application's cache and server when null.
    GraphsPage(PageContext& context, QWidget* parent = nullptr, GraphCacheGate* gate = nullptr);
    ~GraphsPage() override;

    void load(bool force, std::function<void()> done = {});
    AppModel& model() const { return model_; }
    const GraphsModel& state() const { return state_; }
    design::charts::ChartCursor& cursor() const { return *cursor_; }

    // The member's actions, as the controls run them.
    void choosePreset(const QString& preset);
    void chooseResolution(std::int64_t ms);
    void addAll();
    void clearFields();
    void removeField(const std::string& field);
    // Loads one field's history again, past the cache.
    void retryField(const std::string& field);
    void toggleField(const std::string& field);
    void setCombined(bool combined);
    void setLinked(bool linked);
    GraphFieldPicker* openPicker();
    // The field picker while its sheet is open, else null.
    GraphFieldPicker* picker() const { return picker_; }

    // Shows answers as if loaded for the current choices (the gallery, tests):
    // a failure of the page (what, and why) and fields whose history failed.
    void present(const std::optional<FieldsCatalog>& catalog, const std::optional<StateHistoryResponse>& states,
                 const std::map<std::string, HistoryResponse>& histories, const QString& failure = {},
                 const QString& failureReason = {}, const std::map<std::string, QString>& fieldFailures = {});
    void selectFields(const std::vector<std::string>& fields);

    // What the page shows (tests, the gallery).
    std::vector<FieldChartCard*> fieldCharts() const;
    CombinedChartCard* combinedChart() const { return combined_; }
    StateTimelineCard* timeline() const { return timeline_; }
    QStringList chipLabels() const;
    QString capNoteText() const;
    QString failureText() const;
    bool noCarShown() const;
    bool linkedSwitchShown() const;
    QString addAllText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadWhenKeyChanged();
    void run(GraphLoadPlan plan, std::function<void()> done);
    void setFailure(const QString& title, const QString& reason);
    void storeFields();
    void showState();
    void renderChips();
    void renderCharts();
    std::vector<PickerRow> pickerRows() const;
    double nowSeconds() const;

    AppModel& model_;
    GraphCacheGate* gate_;
    GraphsModel state_;
    std::unique_ptr<design::charts::ChartCursor> cursor_;
    TaskRunner loader_;
    int generation_ = 0;
    std::optional<std::string> loadedKey_;
    QString failure_;  // what could not be done, with its reason below
    QString failureReason_;
    // The sheet deletes itself once closed.
    QPointer<GraphFieldPicker> picker_;

    QWidget* noCar_ = nullptr;
    QWidget* body_ = nullptr;
    design::Segment* presets_ = nullptr;
    QWidget* customRange_ = nullptr;
    QPointer<design::DateRangePicker> customPicker_;
    design::PopUpButton* detail_ = nullptr;
    design::QVBtn* addAll_ = nullptr;
    design::QVBtn* clear_ = nullptr;
    design::QuorvelToggle* combinedSwitch_ = nullptr;
    design::QuorvelToggle* linkedSwitch_ = nullptr;
    QWidget* chipsBox_ = nullptr;
    design::FlowLayout* chips_ = nullptr;
    design::StyledLabel* noFields_ = nullptr;
    design::FailureNote* failureNote_ = nullptr;
    StateTimelineCard* timeline_ = nullptr;
    CombinedChartCard* combined_ = nullptr;
    QWidget* gridBox_ = nullptr;
    design::TileGrid* grid_ = nullptr;
    std::vector<FieldChartCard*> charts_;
    design::StyledLabel* capNote_ = nullptr;
};

void registerGraphsPage(PageRegistry& registry);

}  // namespace qv::app::pages
