#pragma once
// The Dashboard: the selected car at a glance. Painted from what the model
// already holds (and the side data's cache) at once, kept live by the
// stream: a loading skeleton until there is something to show, then the
// hero header (banners, last error, key bar, live driving strip, hero
// panel) over one column of cards in the member's layout.

#include <QPointer>
#include <map>
#include <memory>
#include <optional>

#include "app/dashboard/QuickControls.h"
#include "app/model/Tasks.h"
#include "app/page/Page.h"
#include "core/model/SideData.h"

class QVBoxLayout;

namespace qv::design {
class KeyBar;
class QuietScrollArea;
class ScrollAnchor;
class SkeletonPulse;
class Stagger;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class PageRegistry;
class RebuildWhenShown;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

struct CardInputs;
class DashCardHub;
class DriveStripView;
class HeroPanel;
class LastDriveView;
class LastErrorCard;
class ToneBanner;

void registerDashboardPage(PageRegistry& registry);

class DashboardPage : public Page {
    Q_OBJECT
public:
    DashboardPage(PageContext& context, QWidget* parent = nullptr);
    ~DashboardPage() override;

    // Reloads the model, then the side data past the cache.
    void refreshAll(std::function<void()> done = {});
    // Seeds the quick controls from the car unless told not to, and loads
    // the side data (past its cache when forced).
    void loadSideData(bool force, bool seedControls = true);

    bool showsLoadingPlaceholder() const;
    std::vector<std::string> shownCardIds() const;
    const SideData& sideData() const { return side_; }
    bool sideDataLoading() const { return sideRunner_.isRunning(); }
    QuickControls& quick() { return *quick_; }
    HeroPanel* hero() const { return hero_; }
    DashCardHub& cardHub() const { return *cardHub_; }
    // The live drive strip; null until the car is first seen driving.
    DriveStripView* strip() const { return strip_; }
    QWidget* bannerView() const;
    QString lastErrorText() const;
    bool keyBarShown() const;
    // The car the virtual-key bar names; empty without a bar.
    QString keyBarCarShown() const;
    void openLayoutEditor();
    // Whether the selected car takes commands (the cards show their controls).
    bool mayCommandSelectedCar() const;
    // Sends a command to the selected car through the command runner, which
    // reports the outcome in a toast.
    void sendCommand(const std::string& command, std::map<std::string, JSONValue> arguments,
                     std::optional<std::string> label);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct CardHolder {
        QWidget* holder;
        design::Stagger* stagger;
    };
    void rebuild();
    void showSkeleton();
    DriveStripView* showStrip();
    void rebuildCards();
    CardHolder makeCardHolder(const std::string& id, const CardInputs& inputs);
    void refreshHeader();
    // The width the page is laid out at, and the header's height at the
    // window's width: what the first frame's cards are counted from.
    int layoutWidth() const;
    int shortestHeaderHeight() const;
    void applySideData(const SideData& data);
    CommitOwner currentOwner() const;

    AppModel& model_;
    const PageContext& context_;  // the doors to other pages
    std::unique_ptr<TimerDelayClock> clock_;
    std::unique_ptr<QuickControls> quick_;
    SideData side_;
    bool appeared_ = false;
    // The side data is a load: a new one replaces the running one. Layout
    // saves are actions: none cancels another. Commands go through the runner.
    TaskRunner sideRunner_{this};
    std::string sideForcedFor_;  // the car whose running side load is forced
    TaskGroup actions_{this};
    // True while the page posts its own pending-change toast.
    bool postingUndoToast_ = false;

    design::QuietScrollArea* scroll_;
    design::ScrollAnchor* anchor_;
    QWidget* column_;
    QVBoxLayout* rows_;
    QWidget* skeleton_ = nullptr;
    QWidget* header_;
    ToneBanner* banner_;
    LastErrorCard* error_;
    QPointer<design::KeyBar> keyBar_;
    std::optional<std::pair<std::string, std::string>> keyBarFor_;  // its car name and domain
    QVBoxLayout* keyBarSlot_;
    DriveStripView* strip_ = nullptr;
    HeroPanel* hero_;
    QWidget* cards_;
    QVBoxLayout* cardRows_;
    std::vector<std::string> cardIds_;
    std::vector<std::size_t> cardPlaces_;  // each drawn card's place among the visible ones
    bool cardsHeld_ = false;               // cards below the first frame's reach, made after it
    std::map<std::string, CardHolder> cardHolders_;
    QPointer<LastDriveView> lastDrive_;
    std::vector<design::Stagger*> staggers_;
    RebuildWhenShown* rebuilds_ = nullptr;
    std::optional<CommitOwner> owner_;
    DashCardHub* cardHub_ = nullptr;
};

}  // namespace qv::app::pages
