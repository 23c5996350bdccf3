#pragma once
// The Settings page: the overview (title, search, categories or results)
// above the sections in their fixed order, each around its card. It loads
// what the cards show each time it is shown and on Refresh, and opens at a
// section when handed an anchor: it scrolls there and flashes it, or pushes
// the notification rules at one rule. The page's entry in the page registry,
// and the settings page's own sections in the section registry.

#include <QPointer>
#include <memory>
#include <vector>

#include "app/model/DelayClock.h"
#include "app/page/Page.h"
#include "app/page/SearchCatalog.h"
#include "app/settings/SettingsGroups.h"
#include "app/settings/SettingsSearch.h"

class QScrollArea;

namespace qv::design {
class PageStateSlot;
}

namespace qv::app {
class PageRegistry;
class SettingsSections;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages::settings {
class SettingsState;
class SettingsSaver;
struct SettingsCardContext;
}  // namespace qv::app::pages::settings

namespace qv::app::pages {

class SettingsOverview;
class SettingsSectionBox;

class SettingsPage : public Page {
    Q_OBJECT
public:
    // `clock` times the anchor's wait and the saves' pauses (tests step it);
    // null: the page's own timers.
    static constexpr int kSectionGap = 22;  // between the page's sections

    explicit SettingsPage(PageContext& context, QWidget* parent = nullptr, DelayClock* clock = nullptr);
    ~SettingsPage() override;

    void accept(const PageRequest& request) override;
    // Loads again; `done` runs once the settings were filled in.
    void reload(std::function<void()> done = {});

    QString category() const { return category_; }
    void chooseCategory(const QString& id);
    void setQuery(const QString& query);
    // The search field's Return: the first hit, if any.
    void openFirstHit();
    void openHit(const SearchFeature& hit);
    // The catalogue's hits, then the rows whose label matches.
    std::vector<SearchFeature> hits() const;

    settings::SettingsState& state() const { return *state_; }
    settings::SettingsSaver& saver() const { return *saver_; }
    SettingsOverview* overview() const { return overview_; }
    design::PageStateSlot* stateSlot() const { return slot_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The section of a key; null: none.
    SettingsSectionBox* section(const QString& key) const;
    // The keys of the sections shown now, in order.
    std::vector<QString> shownSections() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSections(QWidget* content);
    QWidget* makeCard(const SettingsSectionFrame& frame, QWidget* parent);
    SettingsView view() const;
    std::vector<SettingsRowLabel> rowLabels() const;
    void followView();
    void followPhase();
    void followAnchor(const QString& anchor);
    void scrollTo(const QString& anchor);
    void keepAnchoredAtTop();

    PageContext& context_;
    std::unique_ptr<TimerDelayClock> ownClock_;
    DelayClock& clock_;
    settings::SettingsState* state_;
    settings::SettingsSaver* saver_;
    std::unique_ptr<settings::SettingsCardContext> cardContext_;
    design::PageStateSlot* slot_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;  // the scroll area's content, whose layout changes are watched
    SettingsOverview* overview_ = nullptr;
    std::vector<SettingsSectionBox*> boxes_;
    QString category_;
    QString query_;
    std::optional<std::uint64_t> anchorWait_;
    QString pendingScroll_;  // an anchor that came due while the page loaded
    // The section (or block) an anchor scrolled to: it stays at the top while
    // the sections above it settle, until the member scrolls.
    QPointer<QWidget> anchored_;
    int anchoredTop_ = 0;
    bool keepingAnchored_ = false;
};

void registerSettingsPage(PageRegistry& registry);
void registerSettingsSections(SettingsSections& sections);

}  // namespace qv::app::pages
