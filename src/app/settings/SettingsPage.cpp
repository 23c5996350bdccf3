#include "app/settings/SettingsPage.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/ScrollAnchor.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/FormParts.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsCategories.h"
#include "app/settings/SettingsHelpLinks.h"
#include "app/settings/SettingsOverview.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsSearch.h"
#include "app/settings/SettingsSectionBox.h"
#include "app/settings/SettingsState.h"

namespace qv::app::pages {

namespace {

constexpr double kAnchorWaitSeconds = 0.35;  // the list settles before it scrolls

bool anyKeyUnpaired(const AppModel& model) {
    for (const Vehicle& car : model.vehicles())
        if (car.key_paired && !*car.key_paired) return true;
    return false;
}

bool isLinkMember(const AppModel& model) {
    const auto& user = model.user();
    return user && user->role && *user->role == "link";
}

// The note in a section whose card arrives with a later update.
QWidget* laterPlaceholder(const char* text, QWidget* parent) {
    auto* note = design::plainTextLabel(
        QString::fromLatin1(text), design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, parent);
    note->setWordWrap(true);
    return note;
}

}  // namespace

SettingsPage::SettingsPage(PageContext& context, QWidget* parent, DelayClock* clock)
    : Page(parent),
      context_(context),
      ownClock_(clock ? nullptr : std::make_unique<TimerDelayClock>(this)),
      clock_(clock ? *clock : *ownClock_),
      category_(QString::fromLatin1(category::all)) {
    setObjectName(QStringLiteral("qv.page.settings"));
    state_ = new settings::SettingsState(context.model, this);
    saver_ = new settings::SettingsSaver(*state_, clock_, this);
    cardContext_.reset(new settings::SettingsCardContext{context, *state_, *saver_});

    auto* content = new QWidget;
    auto* column = design::pageColumn(content);
    column->setSpacing(kSectionGap);
    overview_ = new SettingsOverview(context.pages, content);
    connect(overview_, &SettingsOverview::queryWritten, this, &SettingsPage::setQuery);
    connect(overview_, &SettingsOverview::submitted, this, &SettingsPage::openFirstHit);
    connect(overview_, &SettingsOverview::categoryChosen, this, &SettingsPage::chooseCategory);
    connect(overview_, &SettingsOverview::hitOpened, this, &SettingsPage::openHit);
    buildSections(content);
    column->addStretch(1);

    auto* scroll = new design::QuietScrollArea(content);
    // Its own rules place its rows; a banner above it moves nothing.
    scroll->anchor()->setFollowsRows(false);
    scroll_ = scroll;
    content_ = content;
    content->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The member scrolls on from there (the wheel, the keys, the indicator);
        // a view held to a shorter list is no member's scroll.
        if (!anchored_ || keepingAnchored_) return;
        if (value == scroll_->verticalScrollBar()->maximum() && anchoredTop_ > value) return;
        anchored_.clear();
    });
    slot_ = new design::PageStateSlot(scroll_, this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(slot_);

    connect(state_, &settings::SettingsState::phaseChanged, this, [this] { followPhase(); });
    connect(state_, &settings::SettingsState::filled, this, [this] { followView(); });
    connect(state_, &settings::SettingsState::adminChanged, this, [this] { followView(); });
    for (auto signal : {&AppModel::summaryChanged, &AppModel::userChanged, &AppModel::authedChanged})
        connect(&context.model, signal, this, [this] { followView(); });
    followView();
    followPhase();
}

SettingsPage::~SettingsPage() {
    // The cards and the saver lean on the clock and the card context, which
    // go with the page's members: they go first.
    delete slot_;
    delete saver_;
}

void SettingsPage::buildSections(QWidget* content) {
    auto* column = static_cast<QVBoxLayout*>(content->layout());
    for (const SettingsSectionFrame& frame : settingsSectionFrames()) {
        auto* box = new SettingsSectionBox(frame, makeCard(frame, content), content);
        column->addWidget(box);
        boxes_.push_back(box);
    }
}

QWidget* SettingsPage::makeCard(const SettingsSectionFrame& frame, QWidget* parent) {
    const QLatin1String key(frame.key);
    if (frame.group == SettingsGroup::overview) return overview_;
    if (key == QLatin1String(anchor::reportBug)) return makeReportBugRow(parent);
    if (const auto maker = settings::settingsCardMaker(QString(key))) return maker(*cardContext_, parent);
    if (frame.group == SettingsGroup::closing) return makeWebAppRow(parent);
    return frame.administration ? laterPlaceholder(kAdministrationPlaceholder, parent) : nullptr;
}

SettingsView SettingsPage::view() const {
    SettingsView view;
    view.category = category_;
    view.query = query_;
    view.isAdmin = context_.model.isAdmin();
    view.isLinkMember = isLinkMember(context_.model);
    view.anyKeyUnpaired = anyKeyUnpaired(context_.model);
    view.usageLoaded = state_->usage().has_value();
    return view;
}

void SettingsPage::followView() {
    const SettingsView shown = view();
    const bool searching = isSettingsSearch(query_);
    overview_->showCategories(shown.isAdmin, category_);
    overview_->showSearch(searching, searching ? hits() : std::vector<SearchFeature>{}, query_);
    for (SettingsSectionBox* box : boxes_) {
        const SettingsSectionFrame* frame = findSettingsSectionFrame(box->key());
        box->setVisible(frame && settingsSectionShown(*frame, shown));
    }
    if (auto* people = section(QString::fromLatin1(anchor::people)))
        people->setTitle(peopleTitle(state_->users().size()));
    if (auto* display = section(QString::fromLatin1(anchor::display)))
        display->setFooter(displayFooter(context_.model.isDemo()));
    // Its switches stand for server values: nothing to change before they came.
    if (auto* live = section(QString::fromLatin1(anchor::liveActivities))) live->setEnabled(state_->hydrated());
}

void SettingsPage::followPhase() {
    switch (state_->phase()) {
        case settings::SettingsState::Phase::loading:
            slot_->showLoading();
            break;
        case settings::SettingsState::Phase::failed:
            slot_->showFailure(QStringLiteral("Couldn\u2019t load settings"), state_->failureText(),
                               [this](std::function<void()> settled) { reload(std::move(settled)); });
            break;
        case settings::SettingsState::Phase::loaded:
            slot_->showContent();
            if (!pendingScroll_.isEmpty())
                // Once the shown sections have their places.
                QMetaObject::invokeMethod(
                    this, [this] { scrollTo(std::exchange(pendingScroll_, {})); }, Qt::QueuedConnection);
            break;
    }
}

void SettingsPage::reload(std::function<void()> done) {
    // However the read ends: a Refresh never waits for a read a session change dropped.
    state_->reload({}, std::move(done));
}

void SettingsPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    if (!event->spontaneous()) reload();
}

void SettingsPage::chooseCategory(const QString& id) {
    anchored_.clear();
    category_ = id;
    followView();
}

void SettingsPage::setQuery(const QString& query) {
    if (query != query_) anchored_.clear();
    query_ = query;
    followView();
}

std::vector<SearchFeature> SettingsPage::hits() const {
    auto found = settingsSearchHits(searchCatalog(), query_, context_.model.isAdmin());
    const auto rows = settingsRowHits(rowLabels(), query_, found);
    found.insert(found.end(), rows.begin(), rows.end());
    return found;
}

std::vector<SettingsRowLabel> SettingsPage::rowLabels() const {
    // The rows of the sections the member sees when not searching; the
    // overview holds the search itself.
    SettingsView shown = view();
    shown.query.clear();
    shown.category = QString::fromLatin1(category::all);
    std::vector<SettingsRowLabel> rows;
    for (SettingsSectionBox* box : boxes_) {
        const SettingsSectionFrame* frame = findSettingsSectionFrame(box->key());
        if (!frame || frame->group == SettingsGroup::overview || !settingsSectionShown(*frame, shown)) continue;
        for (const QWidget* widget : box->findChildren<QWidget*>()) {
            const QString label = design::shownRowLabel(widget);
            if (!label.trimmed().isEmpty() && widget->isVisibleTo(box))
                rows.push_back({box->key().toStdString(), label});
        }
    }
    return rows;
}

void SettingsPage::openFirstHit() {
    const auto found = hits();
    if (!found.empty()) openHit(found.front());
}

void SettingsPage::openHit(const SearchFeature& hit) {
    query_.clear();
    overview_->clearQuery();
    followView();
    const SearchHitTarget target = searchHitTarget(hit, context_.pages);
    switch (target.kind) {
        case SearchHitTarget::Kind::page:
            // A page the window refuses (no window) still leaves its section.
            if (!context_.openPage(target.id) && hit.native) followAnchor(QString::fromStdString(*hit.native));
            break;
        case SearchHitTarget::Kind::anchor:
            // Through the window's door, as every link into the settings; a
            // section the window does not know still brings every category back.
            if (!context_.openSettings(target.id)) followAnchor(target.id);
            break;
        case SearchHitTarget::Kind::nowhere:
            break;
    }
}

void SettingsPage::accept(const PageRequest& request) {
    if (request.kind == PageRequestKind::settingsAnchor) followAnchor(request.text);
}

void SettingsPage::followAnchor(const QString& anchor) {
    if (anchor.isEmpty()) return;
    if (anchorWait_) clock_.cancel(*std::exchange(anchorWait_, std::nullopt));
    pendingScroll_.clear();
    anchored_.clear();
    category_ = QString::fromLatin1(category::all);
    // A search hides every section: the one asked for must be there.
    if (isSettingsSearch(query_)) {
        query_.clear();
        overview_->clearQuery();
    }
    followView();
    if (anchor.startsWith(QLatin1String(anchor::rulePrefix))) {
        context_.requests.send(QString::fromLatin1(pageid::notifications), PageRequest::settingsAnchor(anchor));
        context_.pushPage(QString::fromLatin1(pageid::settings), QString::fromLatin1(pageid::notifications));
        context_.requests.forget(QString::fromLatin1(pageid::settings), PageRequestKind::settingsAnchor);
        return;
    }
    anchorWait_ = clock_.after(kAnchorWaitSeconds, [this, anchor] {
        anchorWait_.reset();
        context_.requests.forget(QString::fromLatin1(pageid::settings), PageRequestKind::settingsAnchor);
        // The sections are not laid out while the page says it loads.
        if (state_->phase() == settings::SettingsState::Phase::loaded)
            scrollTo(anchor);
        else
            pendingScroll_ = anchor;
    });
}

void SettingsPage::scrollTo(const QString& anchor) {
    QWidget* content = scroll_->widget();
    QWidget* target = nullptr;
    for (QWidget* child : content->findChildren<QWidget*>())
        if (child->property(kSettingsSubAnchorProperty).toString() == anchor && child->isVisibleTo(content))
            target = child;
    SettingsSectionBox* box = section(settingsAnchorSection(anchor));
    if (!target && box && box->isVisibleTo(content)) target = box;
    if (!target) return;
    anchored_ = target;
    keepAnchoredAtTop();
    for (QWidget* up = target; up && up != content; up = up->parentWidget())
        if (auto* section = qobject_cast<SettingsSectionBox*>(up)) {
            section->flash();
            break;
        }
}

void SettingsPage::keepAnchoredAtTop() {
    QWidget* content = scroll_->widget();
    if (!anchored_ || !anchored_->isVisibleTo(content)) return;
    content->layout()->activate();
    anchoredTop_ = anchored_->mapTo(content, QPoint(0, 0)).y();
    keepingAnchored_ = true;
    scroll_->verticalScrollBar()->setValue(anchoredTop_);
    keepingAnchored_ = false;
}

bool SettingsPage::eventFilter(QObject* watched, QEvent* event) {
    // Cards above filled in, a report's section came: once the layout settled.
    // Compared by the pointer kept: while the page goes, the scroll area is
    // already half gone when its content hears of its children leaving.
    if (anchored_ && watched == content_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        QMetaObject::invokeMethod(this, &SettingsPage::keepAnchoredAtTop, Qt::QueuedConnection);
    return Page::eventFilter(watched, event);
}

SettingsSectionBox* SettingsPage::section(const QString& key) const {
    for (SettingsSectionBox* box : boxes_)
        if (box->key() == key) return box;
    return nullptr;
}

std::vector<QString> SettingsPage::shownSections() const {
    std::vector<QString> keys;
    for (SettingsSectionBox* box : boxes_)
        if (!box->isHidden()) keys.push_back(box->key());
    return keys;
}

void registerSettingsPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::settings;
    entry.title = QStringLiteral("Settings");
    entry.symbol = QStringLiteral("gearshape");
    entry.section = PageSection::settings;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_Comma);
    entry.accepts = {PageRequestKind::settingsAnchor};  // a section to scroll to, or a rule to open
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new SettingsPage(context, parent); };
    entry.refresh =
        refreshOf<SettingsPage>([](SettingsPage& page, RefreshCommand::Done done) { page.reload(std::move(done)); });
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
