#pragma once
// The Charges page: the selected car's charging sessions over a period, with
// totals of energy and cost, where the car charges, a searchable list that
// opens a session's sheet, and the collapsible battery insights (the
// standing-still drain and the pack's health).

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "app/charging/ChargesRange.h"
#include "app/kit/SummaryRowsModel.h"
#include "app/model/Tasks.h"
#include "app/page/Page.h"

namespace qv::design {
class DateRangePicker;
class RangeBar;
class SearchField;
class SummaryRow;
class GhostButton;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class PageRegistry;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class SessionsCard;
class WhereCard;
class DrainCard;
class BatteryHealthCard;
class ChargeDetailSheet;

class ChargesPage : public Page {
    Q_OBJECT
public:
    explicit ChargesPage(PageContext& context, QWidget* parent = nullptr);
    ~ChargesPage() override;

    void accept(const PageRequest& request) override;

    // The history through the cache (`force`: ask the server even when the
    // cached answer is young); `done` runs when it has ended.
    void loadSessions(bool force, std::function<void()> done = {});
    void loadDrain(bool force, std::function<void()> done = {});
    // Both, one after the other: the page's Refresh.
    void refresh(std::function<void()> done = {});

    void setPreset(const QString& preset);
    void setCustomRange(double fromMs, double toMs);
    void setQuery(const QString& text);
    std::string rangeKey() const;
    ChargesWindow rangeWindow() const;

    // Shows a history and drain report handed over from elsewhere (the
    // gallery's samples) as if loaded for the current range; or a failed load.
    void present(const ChargingFull& history, const std::optional<DrainReport>& drain);
    void presentFailure();
    // The drain report of the current range could not be loaded.
    void presentDrainFailure();

    ChargeDetailSheet* openSession(const ChargeSessionFull& session);

    // What is on screen, for tests and the gallery.
    SessionsCard* sessionsCard() const { return sessions_; }
    WhereCard* whereCard() const { return where_; }
    DrainCard* drainCard() const { return drain_; }
    BatteryHealthCard* healthCard() const { return health_; }
    design::SummaryRow* totals() const { return totals_; }
    const ChargesHeld& held() const { return held_; }
    bool insightsOpen() const { return insightsOpen_; }
    // Whether a start load (history or drain) has not ended yet: coming back
    // meanwhile leaves it running instead of asking again.
    bool startLoadsRunning() const { return historyRunner_.isRunning() || drainRunner_.isRunning(); }
    // What the insights section says in place of its cards (a failed drain
    // load, nothing to show); empty while the cards speak for themselves.
    QString insightsStatusText() const;
    void setInsightsOpen(bool open);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startLoads();
    void render();
    std::optional<std::string> selectedVin() const;

    AppModel& model_;
    ChargesPeriod period_;
    QString query_;
    ChargesHeld held_;
    std::optional<std::string> startedKey_;
    // The start tasks restart with the range; forced reloads run beside them.
    TaskRunner historyRunner_;
    TaskRunner drainRunner_;
    TaskRunner forcedHistoryRunner_;
    TaskRunner forcedDrainRunner_;

    design::RangeBar* rangeBar_;
    design::SearchField* search_;
    QWidget* customCard_;
    QPointer<design::DateRangePicker> customPicker_;
    design::SummaryRow* totals_;
    std::vector<design::SummaryCell> totalsShown_;
    WhereCard* where_;
    SessionsCard* sessions_;
    design::GhostButton* insightsToggle_;
    QWidget* insightsBody_;
    QWidget* insightsStatus_;
    design::StyledLabel* insightsStatusLabel_;
    QWidget* insightsRetry_;
    bool insightsOpen_ = true;
    DrainCard* drain_;
    BatteryHealthCard* health_;
    // Cleared by Qt when the sheet goes, also while this page is destroyed.
    QPointer<ChargeDetailSheet> sheet_;
};

void registerChargesPage(PageRegistry& registry);

}  // namespace qv::app::pages
