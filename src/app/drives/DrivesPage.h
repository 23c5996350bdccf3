#pragma once
// The Drives page: the selected car's drives of a period, grouped into trips,
// with totals, search, picking and the trip changes, the live card while the
// car drives, and the drive and trip sheets.

#include <QPointer>
#include <QTimer>
#include <functional>

#include "app/drives/PickMotion.h"
#include "app/drives/TripChangeAnswer.h"
#include "app/kit/SummaryRowsModel.h"
#include "app/model/DriveLoad.h"
#include "app/model/DrivePicks.h"
#include "app/model/DriveTexts.h"
#include "app/page/Page.h"
#include "core/fields/FieldUnits.h"

class QLabel;

namespace qv::design {
class RangeBar;
class SearchField;
class ContextMenu;
class SummaryRow;
class StyledLabel;
class BrakeFlashLayer;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class PageRegistry;
class PeriodRouteCard;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class DriveRow;
class TripSheet;
class DrivesLiveFrame;
class TripChanges;
class DrivesListCard;
class DrivesLoading;
class DrivesCustomPeriod;
class RowsPickMotion;

class DrivesPage : public Page {
    Q_OBJECT
public:
    static constexpr int kRowStep = 120;
    // New rows are made this many per turn of the event loop: the first rows
    // show at once and the rest follow without holding the window.
    static constexpr int kRowBatch = 12;

    DrivesPage(PageContext& context, QWidget* parent = nullptr);

    void accept(const PageRequest& request) override;
    void load(bool force, std::function<void()> done = {});
    // Shows these drives (or the failure) as a finished load would, without
    // the server, and keeps them: later loads are skipped (the gallery's
    // pictures, which must not change while they are taken).
    void present(const std::vector<Drive>& drives, bool failed = false);
    // Shows the first load still running, and keeps it so.
    void presentLoading();

    // What the page shows, for tests and the gallery.
    DriveRange range() const;
    const DriveLoadState& loadState() const;
    const DrivePicks& picks() const { return picks_; }
    std::vector<DriveItem> visibleItems() const;
    // The first `count` of them: what the rows show.
    std::vector<DriveItem> leadingItems(std::size_t count) const;
    std::vector<DriveRow*> rows() const;
    QString statusText() const;  // the list's status line ("" when rows show)
    QString countText() const;
    QString showMoreText() const;  // "" when every entry shows
    bool spinnerShown() const;
    bool consumptionNoteShown() const;
    bool liveCardShown() const;
    design::BrakeFlashLayer* brakeFlash() const;
    const std::vector<design::SummaryCell>& totals() const { return cells_; }
    bool canEditTrips() const;

    // The member's actions, as the widgets run them.
    void setPreset(const QString& preset);
    void setQuery(const QString& query);
    void showMore();
    void clickRow(int index, ClickModifiers modifiers = {});
    void togglePickMode();
    void pickAll();
    void pickNone();
    void clearPicks();
    void askMerge();
    // Each change is a task of its own: a second one never cancels the first.
    // `done` runs once the answer is shown (after the reload) or has failed.
    void mergePicked(const std::string& name, TripChangeDone done = {});
    void renameTrip(const Trip& trip, const std::string& name, TripChangeDone done = {});
    void splitTrip(const Trip& trip, TripChangeDone done = {});
    // Trip changes sent whose answers are not shown yet.
    int changesRunning() const;
    std::optional<MergePlan> currentMergePlan() const;
    QString lastError() const { return actionError_; }
    // "That didn't work" with the message of a failed trip change; for one
    // whose answer never came, that sentence alone.
    void showError(const QString& message, bool outcomeUnknown = false);
    // The context menu of the row at `index`, open until chosen or dismissed.
    design::ContextMenu* openMenu(int index);
    bool pickMoving() const;
    // Holds the running pick motion at `progress` (the gallery's pictures of
    // a motion in flight).
    void holdPickMotion(double progress);

signals:
    void sheetOpened(const QString& itemId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void rebuildRows(const std::vector<DriveItem>& shown);
    DriveRow* addRow(const DriveItem& item);
    // Changes the picks by `change` and moves the rows to their new look on
    // its spring while motion is live.
    void movePicks(PickChange change, const std::function<void()>& apply);
    void syncLive();
    void openSheet(const DriveItem& item);
    void showMenu(const DriveItem& item, const QPoint& at);
    DriveIds allLoadedIds() const;
    std::optional<double> packKwh() const;
    fields::UnitPreferences units() const;

    AppModel& model_;
    const PageContext& context_;  // the doors to the map and the driving view
    PeriodRouteCard* routeCard_ = nullptr;
    QString preset_;
    double customFromSeconds_ = 0;
    double customToSeconds_ = 0;
    QString query_;
    int rowCap_ = kRowStep;
    QTimer rowFill_;      // makes the next batch of rows
    QTimer pageRebuild_;  // one rebuild for the pages of drives that arrive together
    mutable DriveSearchCache searchCache_;
    DrivePicks picks_;
    QString actionError_;
    std::vector<design::SummaryCell> cells_;

    TripChanges* changes_;
    DrivesLoading* loading_;

    design::RangeBar* rangeBar_;
    design::SearchField* search_;
    DrivesCustomPeriod* customCard_;
    design::SummaryRow* summary_;
    QWidget* pickTotals_;
    design::StyledLabel* pickTotalsText_;
    QWidget* consumptionNote_;
    DrivesListCard* list_;
    DrivesLiveFrame* liveFrame_;
    QPointer<design::ContextMenu> menu_;
    QPointer<TripSheet> tripSheet_;

    std::optional<PickChange> nextChange_;  // the change the next rebuild shows
    RowsPickMotion* pickMotion_;
};

void registerDrivesPage(PageRegistry& registry);

}  // namespace qv::app::pages
