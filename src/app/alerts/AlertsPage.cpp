#include "app/alerts/AlertsPage.h"

#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/alerts/AlertFilterBar.h"
#include "app/alerts/AlertsLook.h"
#include "app/alerts/EventDetailSheet.h"
#include "app/alerts/EventRow.h"
#include "app/alerts/EventTexts.h"
#include "app/alerts/NotifySetupCard.h"
#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TypeRoles.h"
#include "app/handback/WindowThread.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/page/RebuildWhenShown.h"
#include "app/services/AlertsService.h"
#include "app/services/assistant/AIAnalyst.h"
#include "app/shared/AIAnalyzeButton.h"
#include "core/model/Account.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {
namespace {

constexpr int kStackSpacing = 12;
constexpr int kEmptyPadding = 24;
constexpr int kLoadMorePadding = 12;
constexpr int kLiveEaseMs = 200;

double nowMs() { return double(QDateTime::currentMSecsSinceEpoch()); }

}  // namespace

AlertsPage::AlertsPage(PageContext& context, QWidget* parent) : Page(parent), model_(context.model), context_(context) {
    setObjectName(QStringLiteral("qv.page.alerts"));
    auto* content = new QWidget;
    auto* column = design::pageColumn(content);
    column->setSpacing(kStackSpacing);
    column->addWidget(new design::PageIntro(
        QStringLiteral("Alerts"), QStringLiteral("Vehicle alerts, activity and command results in one timeline."),
        design::Icons::icon(QStringLiteral("bell.badge"), design::pureBlack()), content));

    const bool linkMember = model_.user() && model_.user()->role == "link";
    if (!prefs::get(prefs::isDemo) && !model_.isDemo() && !linkMember) {
        setupCard_ = new NotifySetupCard(
            model_, [this] { showRules(); }, content);
        column->addWidget(setupCard_);
    }

    auto* filterCard = new design::Card(true);
    auto* filterColumn = new QVBoxLayout(filterCard);
    filterColumn->setContentsMargins(0, 0, 0, 0);  // the card pads its content
    filterBar_ = new AlertFilterBar(filterCard);
    filterColumn->addWidget(filterBar_);
    column->addWidget(filterCard);
    carNames_ = carDisplayNames(model_.vehicles());
    analyzeOffered_ = AIAnalyst::offered(model_);
    filterBar_->setCars(model_.vehicles());
    connect(filterBar_, &AlertFilterBar::filterChanged, this, [this] { load(false); });
    connect(filterBar_, &AlertFilterBar::searchSettled, this, [this] { load(false); });

    count_ = alertLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, content);
    count_->setObjectName(QStringLiteral("qv.alerts.count"));
    column->addWidget(count_);

    auto* timeline = new design::Card(true);
    auto* timelineColumn = new QVBoxLayout(timeline);
    timelineColumn->setContentsMargins(0, 0, 0, 0);  // the card pads its content
    timelineColumn->setSpacing(0);
    empty_ = new QWidget(timeline);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, kEmptyPadding, 0, kEmptyPadding);
    emptyColumn->setSpacing(4);
    auto* emptyTitle = emptyTitle_ = alertLabel(
        QStringLiteral("Nothing here"), design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); },
        empty_);
    auto* emptyText = emptyText_ = alertLabel(
        QStringLiteral("No events match these filters yet."), design::type::kFootnote, QFont::Normal,
        [] { return design::idleGrey(); }, empty_);
    emptyText->setWordWrap(true);
    emptyText->setAlignment(Qt::AlignHCenter);
    emptyDetail_ = alertLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, empty_);
    emptyDetail_->setWordWrap(true);
    emptyDetail_->setAlignment(Qt::AlignHCenter);
    emptyDetail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    emptyDetails_ = alertDisclosure(QStringLiteral("Details"), design::type::kCaption, emptyDetail_, empty_);
    emptyDetails_->setObjectName(QStringLiteral("qv.alerts.errorDetails"));
    emptyColumn->addWidget(emptyTitle, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(emptyText);
    emptyColumn->addWidget(emptyDetails_, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(emptyDetail_);
    timelineColumn->addWidget(empty_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    timelineColumn->addLayout(rows_);
    spinner_ = new AlertSpinner(timeline);
    timelineColumn->addWidget(spinner_, 0, Qt::AlignHCenter);
    loadMore_ = new design::TextLink(
        QStringLiteral("Load more"), design::type::kFootnote, [this] { loadMore(); }, timeline);
    loadMore_->setContentsMargins(0, kLoadMorePadding, 0, kLoadMorePadding);
    loadMore_->setMinimumHeight(loadMore_->sizeHint().height() + 2 * kLoadMorePadding);
    timelineColumn->addWidget(loadMore_, 0, Qt::AlignHCenter);
    column->addWidget(timeline);
    column->addStretch(1);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    scroll_ = new design::QuietScrollArea(content, this);
    frame->addWidget(scroll_);

    if (!model_.events().empty()) newestSeen_ = model_.events().front().id;
    connect(&model_, &AppModel::eventsChanged, this, &AlertsPage::applyLiveEvent);
    rebuilds_ = new RebuildWhenShown(this, [this] { rebuildRows(); });
    connect(&model_, &AppModel::summaryChanged, this, &AlertsPage::followCarList);
    syncState();
}

// The car list changes with every reading of a driving car (its speed and
// status), which no row shows: the rows are made again only for another car,
// a new name or the assistant offered or withdrawn.
void AlertsPage::followCarList() {
    auto names = carDisplayNames(model_.vehicles());
    const bool offered = AIAnalyst::offered(model_);
    if (names == carNames_ && offered == analyzeOffered_) return;
    if (names != carNames_) filterBar_->setCars(model_.vehicles());
    carNames_ = std::move(names);
    analyzeOffered_ = offered;
    rebuilds_->request();
}

void AlertsPage::accept(const PageRequest& request) {
    if (request.kind == PageRequestKind::query) filterBar_->seedQuery(request.text);
}

void AlertsPage::showRules() { context_.pushPage(pageid::alerts, pageid::notifications); }

void AlertsPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    if (model_.alertBadge() != 0) model_.setAlertBadge(0);
    load(false);
}

void AlertsPage::load(bool force, std::function<void()> done) {
    feed_.beginFirstPage();
    syncState();
    const auto filter = filterBar_->filter();
    const std::string key = filter.cacheKey();
    const int generation = feed_.generation();
    QPointer<AlertsPage> self(this);
    // The cache hands pages over on the worker; each goes to the main thread,
    // and only while no newer first page has begun.
    firstPage_.start(
        [filter, force, self, generation, key] {
            return AlertsService::loadFirstPage(filter, force, nowMs(), [self, generation, key](const FeedPage& page) {
                handback::onWindowThread([self, generation, page, key] {
                    if (!self || self->feed_.generation() != generation) return;
                    self->loadError_.clear();
                    self->shownKey_ = key;
                    self->feed_.deliverFirstPage(page);
                    self->rebuildRows();
                });
            });
        },
        [this](const FeedLoad& load) {
            // Queued behind the pages the cache handed over.
            if (load.settled) {
                loadError_.clear();
                feed_.finishFirstPage(load.age);
            } else {
                feed_.abandonFirstPage();
            }
            syncState();
        },
        [this, key](std::exception_ptr error) {
            // No page for these filters: events listed for other filters
            // (the search before a refused one) must not stand as if they
            // matched. Events of these same filters stay.
            const bool otherFilters = shownKey_ != key;
            if (otherFilters) {
                feed_.clear();
                shownKey_ = key;
            }
            feed_.finishFirstPage(std::nullopt);
            const ErrorText text = AlertsService::feedFailureText(error);
            loadError_ = QString::fromStdString(text.sentence);
            loadDetail_ = QString::fromStdString(text.detail);
            if (otherFilters)
                rebuildRows();
            else
                syncState();
        },
        [this, generation, done] {
            // Ended without an answer (a session change dropped it), and no
            // newer first page began: the timeline stops waiting for it.
            if (feed_.generation() == generation && !firstPage_.isRunning() && feed_.loading()) {
                feed_.abandonFirstPage();
                syncState();
            }
            if (done) done();
        });
}

void AlertsPage::loadMore() {
    const int generation = feed_.beginNextPage();
    syncState();
    const auto filter = filterBar_->filter();
    const auto offset = feed_.nextOffset();
    nextPage_.start([filter, offset] { return AlertsService::fetchPage(filter, offset, nowMs()); },
                    [this, generation](const FeedPage& page) {
                        const auto before = feed_.items().size();
                        if (feed_.applyNextPage(generation, page)) appendRows(before);
                    },
                    {},
                    [this, generation] {
                        // However it ended; a first page begun since keeps its own wait.
                        if (feed_.generation() == generation) feed_.finishNextPage();
                        syncState();
                    });
}

void AlertsPage::applyLiveEvent() {
    const auto& events = model_.events();
    const std::optional<std::int64_t> newest =
        events.empty() ? std::nullopt : std::optional<std::int64_t>(events.front().id);
    if (newest == newestSeen_) return;
    newestSeen_ = newest;
    if (!newest) return;
    // The member is looking at the timeline: the new alert is seen.
    if (isVisible() && model_.alertBadge() != 0) model_.setAlertBadge(0);
    if (!feed_.insertLive(feedEventOf(events.front()), filterBar_->filter())) return;
    // The row the member is reading: the first one still in view.
    QScrollBar* bar = scroll_->verticalScrollBar();
    QWidget* content = scroll_->widget();
    QPointer<QWidget> reading;
    int readingAt = 0;
    if (bar->value() > 0)
        for (int i = 0; i < rows_->count(); ++i)
            if (QWidget* shown = rows_->itemAt(i)->widget();
                shown && shown->mapTo(content, QPoint()).y() + shown->height() > bar->value()) {
                reading = shown;
                readingAt = shown->mapTo(content, QPoint()).y() - bar->value();
                break;
            }
    auto* row = makeRow(feed_.items().front());
    rows_->insertWidget(0, row);
    QWidget* analyze = makeAnalyze(feed_.items().front());
    if (analyze) rows_->insertWidget(1, analyze);
    syncState();
    if (reading) {
        // The member scrolled down to read: the new row goes in above, and
        // what they read stays where it is once the rows have settled.
        const auto keep = [this, reading, readingAt] {
            if (!reading) return;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            scroll_->refit();
            scroll_->verticalScrollBar()->setValue(reading->mapTo(scroll_->widget(), QPoint()).y() - readingAt);
        };
        keep();
        QTimer::singleShot(0, this, keep);
        return;
    }
    easeIn(row, analyze);
}

// At the top the new row opens its room and fades in; under reduced motion it
// is simply there.
void AlertsPage::easeIn(QWidget* row, QWidget* analyze) {
    if (!isVisible() || design::SystemPrefs::instance().reduceMotion()) return;
    for (QWidget* piece : {row, analyze}) {
        if (!piece) continue;
        auto* fade = new QGraphicsOpacityEffect(piece);
        fade->setOpacity(0);
        piece->setGraphicsEffect(fade);
        auto* motion = new QVariantAnimation(piece);
        motion->setDuration(kLiveEaseMs);
        motion->setEasingCurve(QEasingCurve::OutCubic);
        motion->setStartValue(0.0);
        motion->setEndValue(1.0);
        const int full = piece->sizeHint().height();
        piece->setMaximumHeight(0);
        connect(motion, &QVariantAnimation::valueChanged, piece, [piece, fade, full](const QVariant& value) {
            const double shown = value.toDouble();
            fade->setOpacity(shown);
            piece->setMaximumHeight(std::max(1, int(std::ceil(full * shown))));
        });
        connect(motion, &QVariantAnimation::finished, piece, [piece] {
            piece->setMaximumHeight(QWIDGETSIZE_MAX);
            piece->setGraphicsEffect(nullptr);
        });
        motion->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

EventRow* AlertsPage::makeRow(const FeedEvent& event) {
    auto* row = new EventRow(event, model_.vehicles());
    connect(row, &QAbstractButton::clicked, this, [this, row] { openDetail(row->event()); });
    return row;
}

QWidget* AlertsPage::makeAnalyze(const FeedEvent& event) {
    if (!AIAnalyst::offered(model_)) return nullptr;
    auto* holder = new QWidget;
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(17, 0, 0, 9);
    line->addWidget(new AIAnalyzeButton(false, [this, event] {
        // The car the page is filtered to, else the selected one.
        const std::string& filtered = filterBar_->filter().vin;
        AIAnalyst::of(model_).analyze({event.id, event.vin, event.name.value_or("")},
                                      filtered.empty() ? model_.selectedVIN() : std::optional(filtered));
    }));
    line->addStretch(1);
    return holder;
}

void AlertsPage::rebuildRows() {
    rebuilds_->rebuilt();
    while (auto* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    appendRows(0);
    syncState();
}

void AlertsPage::appendRows(std::size_t from) {
    const auto& items = feed_.items();
    for (auto i = from; i < items.size(); ++i) {
        rows_->addWidget(makeRow(items[i]));
        if (QWidget* analyze = makeAnalyze(items[i])) rows_->addWidget(analyze);
    }
}

void AlertsPage::present(const FeedPage& page, std::optional<double> age) {
    shownKey_ = filterBar_->filter().cacheKey();
    feed_.beginFirstPage();
    feed_.deliverFirstPage(page);
    feed_.finishFirstPage(age);
    rebuildRows();
}

void AlertsPage::presentError(const QString& text, const QString& detail) {
    present(FeedPage{0, std::vector<FeedEvent>{}}, std::nullopt);
    loadError_ = text;
    loadDetail_ = detail;
    syncState();
}

void AlertsPage::syncState() {
    const bool failed = !loadError_.isEmpty() && feed_.items().empty();
    // "0 events" would read as "nothing matched".
    count_->setSourceText(failed ? QString() : QString::fromStdString(feed_.countLine()));
    emptyTitle_->setSourceText(failed ? QStringLiteral("Couldn\u2019t load the events")
                                      : QStringLiteral("Nothing here"));
    emptyText_->setSourceText(failed ? loadError_ : QStringLiteral("No events match these filters yet."));
    emptyDetail_->setSourceText(failed ? loadDetail_ : QString());
    emptyDetails_->setVisible(failed && !loadDetail_.isEmpty());
    if (!failed) {  // the next failure starts closed
        emptyDetail_->hide();
        emptyDetails_->setText(QStringLiteral("Details \u203a"));
    }
    empty_->setVisible(feed_.showsEmptyState());
    spinner_->setVisible(feed_.loading());
    loadMore_->setVisible(feed_.showsLoadMore());
}

EventDetailSheet* AlertsPage::openDetail(const FeedEvent& event) {
    return EventDetailSheet::open(this, event, model_.vehicles());
}

QString AlertsPage::countLine() const { return count_->sourceText(); }

std::vector<EventRow*> AlertsPage::rows() const {
    std::vector<EventRow*> out;
    for (int i = 0; i < rows_->count(); ++i)
        if (auto* row = qobject_cast<EventRow*>(rows_->itemAt(i)->widget())) out.push_back(row);
    return out;
}

bool AlertsPage::emptyStateShown() const { return !empty_->isHidden(); }
bool AlertsPage::loadMoreShown() const { return !loadMore_->isHidden(); }
bool AlertsPage::spinnerShown() const { return !spinner_->isHidden(); }

void registerAlertsPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::alerts;
    entry.title = QStringLiteral("Alerts");
    entry.symbol = QStringLiteral("exclamationmark.triangle");
    entry.section = PageSection::watch;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_9);
    entry.accepts = {PageRequestKind::query};  // a search text for its search field
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new AlertsPage(context, parent); };
    entry.refresh =
        refreshOf<AlertsPage>([](AlertsPage& page, RefreshCommand::Done done) { page.load(true, std::move(done)); });
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
