#include "app/charging/ChargesPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "app/charging/BatteryHealthCard.h"
#include "app/charging/ChargeDetailSheet.h"
#include "app/charging/ChargeSummary.h"
#include "app/charging/ChargingLook.h"
#include "app/charging/DrainCard.h"
#include "app/charging/SessionsCard.h"
#include "app/charging/WhereCard.h"
#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/handback/WindowThread.h"
#include "app/kit/BaselineSheet.h"
#include "app/kit/DateRangePicker.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PeriodRange.h"
#include "app/kit/PeriodRangeBar.h"
#include "app/kit/PushButton.h"
#include "app/kit/SearchField.h"
#include "app/kit/SummaryRows.h"
#include "app/model/AppModel.h"
#include "app/model/DriveList.h"
#include "app/model/ViewPreferences.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/page/RebuildWhenShown.h"
#include "app/services/BaselineService.h"
#include "app/services/ChargingData.h"
#include "app/services/Units.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {
namespace {

constexpr int kSectionSpacing = 12;
constexpr int kSearchWidth = 200;
constexpr int kSearchLeastWidth = 150;
// The totals' tiles take their columns from this width, not from their
// figures, whose money text is longer in some locales: such a figure shrinks
// inside its tile. Two columns from a band of about 400, three from 600.
constexpr qreal kTotalsTileMinimum = 190;
constexpr double kThirtyDaysMs = 2'592'000'000;

double nowMs() { return double(QDateTime::currentMSecsSinceEpoch()); }

const QString kDrainFailedText = QStringLiteral("Could not load the standing-still drain.");
const QString kNoInsightsText = QStringLiteral("No battery insights for this period yet.");

QString insightsTitle(bool open) {
    return (open ? QStringLiteral("\u25be ") : QStringLiteral("\u25b8 ")) + QStringLiteral("Battery insights");
}

}  // namespace

ChargesPage::ChargesPage(PageContext& context, QWidget* parent)
    : Page(parent),
      model_(context.model),
      historyRunner_(this),
      drainRunner_(this),
      forcedHistoryRunner_(this),
      forcedDrainRunner_(this) {
    setObjectName(QStringLiteral("qv.page.charges"));
    period_.preset = design::loadRangePreset(prefs::chargesRangePreset).toStdString();
    period_.customToMs = nowMs();
    period_.customFromMs = period_.customToMs - kThirtyDaysMs;

    auto* content = new QWidget;
    auto* column = design::pageColumn(content, design::spacing::kHistoryPageInsets);
    column->setSpacing(kSectionSpacing);
    column->addWidget(new design::PageIntro(
        QStringLiteral("Charges"), QStringLiteral("Energy, cost and charging habits in one place."),
        design::Icons::icon(QStringLiteral("bolt.car"), design::pureBlack()), content));

    auto* controls = new QHBoxLayout;
    controls->setSpacing(8);
    rangeBar_ = new design::RangeBar(QString::fromStdString(period_.preset), content);
    controls->addWidget(rangeBar_, 1);
    search_ = new design::SearchField(QStringLiteral("Search by location\u2026"), content);
    // 200 wide where the row has the room; a narrow window takes it from the search.
    search_->setMaximumWidth(kSearchWidth);
    search_->setMinimumWidth(kSearchLeastWidth);
    controls->addWidget(search_);
    column->addLayout(controls);
    connect(rangeBar_, &design::RangeBar::presetWritten, this, [this](const QString& preset) { setPreset(preset); });
    connect(search_, &design::SearchField::textWritten, this, [this](const QString& text) { setQuery(text); });

    customCard_ = new design::Card(true, content);
    auto* custom = new QHBoxLayout(customCard_);
    custom->setContentsMargins(0, 0, 0, 0);
    customPicker_ = new design::DateRangePicker(customCard_);
    customPicker_->setLatestFollowsNow(true);
    customPicker_->setRange(QDateTime::fromMSecsSinceEpoch(qint64(period_.customFromMs)),
                            QDateTime::fromMSecsSinceEpoch(qint64(period_.customToMs)));
    custom->addWidget(customPicker_);
    connect(customPicker_, &design::DateRangePicker::rangeWritten, this,
            [this](const QDateTime& from, const QDateTime& to) {
                setCustomRange(double(from.toMSecsSinceEpoch()), double(to.toMSecsSinceEpoch()));
            });
    column->addWidget(customCard_);

    totals_ = new design::SummaryRow({}, content);
    totals_->setObjectName(QStringLiteral("qv.charges.totals"));
    totals_->setBalanced(true);
    totals_->setTileMinimum(kTotalsTileMinimum);
    column->addWidget(totals_);
    where_ = new WhereCard(content);
    column->addWidget(where_);
    sessions_ = new SessionsCard(
        [this](double miles) { return QString::fromStdString(Units(model_).formatDistance(miles)); }, content);
    column->addWidget(sessions_);
    connect(sessions_, &SessionsCard::sessionPicked, this, [this](const ChargeSessionFull& s) { openSession(s); });
    connect(sessions_, &SessionsCard::retryRequested, this, [this] {
        loadSessions(true, [card = QPointer<SessionsCard>(sessions_)] {
            if (card) card->retrySettled();
        });
    });
    connect(sessions_, &SessionsCard::presetRequested, this, [this](const QString& preset) { setPreset(preset); });

    auto* insights = new design::Card(true, content);
    auto* insightsColumn = new QVBoxLayout(insights);
    insightsColumn->setContentsMargins(0, 0, 0, 0);
    insightsColumn->setSpacing(0);
    insightsToggle_ = new design::GhostButton(insightsTitle(true), {}, std::nullopt, insights);
    insightsToggle_->setTintSource([] { return design::accent(); });
    insightsToggle_->setObjectName(QStringLiteral("qv.charges.insightsToggle"));
    connect(insightsToggle_, &QAbstractButton::clicked, this, [this] { setInsightsOpen(!insightsOpen_); });
    insightsColumn->addWidget(insightsToggle_, 0, Qt::AlignLeft);
    insightsBody_ = new QWidget(insights);
    auto* body = new QVBoxLayout(insightsBody_);
    body->setContentsMargins(0, kSectionSpacing, 0, 0);
    body->setSpacing(kSectionSpacing);
    // A failed drain load or an empty section says so where the cards would be.
    insightsStatus_ = new QWidget(insightsBody_);
    auto* status = new QVBoxLayout(insightsStatus_);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(10);
    insightsStatusLabel_ = chargeLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, insightsStatus_);
    insightsStatusLabel_->setObjectName(QStringLiteral("qv.charges.insightsStatus"));
    insightsStatusLabel_->setWordWrap(true);
    status->addWidget(insightsStatusLabel_);
    auto* retry = new design::QVBtn(
        QStringLiteral("Retry"), design::QVBtnKind::plain, [this] { loadDrain(true); }, insightsStatus_);
    retry->setSmall(true);
    retry->setObjectName(QStringLiteral("qv.charges.drainRetry"));
    // Clicked, it hides once the drain loads; holding focus, its hiding would
    // scroll the page to the next control.
    retry->setFocusPolicy(Qt::TabFocus);
    insightsRetry_ = retry;
    status->addWidget(retry, 0, Qt::AlignLeft);
    drain_ = new DrainCard(insightsBody_);
    health_ = new BatteryHealthCard(insightsBody_);
    body->addWidget(insightsStatus_);
    body->addWidget(drain_);
    body->addWidget(health_);
    insightsColumn->addWidget(insightsBody_);
    column->addWidget(insights);
    column->addStretch(1);
    connect(health_, &BatteryHealthCard::adjustRequested, this, [this] {
        BaselineService service(model_);
        (new design::BaselineSheet(service.sheetInputs(), service.sheetSave()))->present(this);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new design::QuietScrollArea(content, this));

    connect(&model_, &AppModel::selectedCarChanged, this, [this] {
        if (isVisible()) startLoads();
        render();
    });
    // A drive's readings reach a hidden page too: it renders them once seen.
    auto* renders = RebuildWhenShown::refreshing(this, [this] { render(); });
    connect(&model_, &AppModel::batteryChanged, renders, &RebuildWhenShown::request);
    connect(&model_, &AppModel::latestChanged, renders, &RebuildWhenShown::request);
    render();
}

ChargesPage::~ChargesPage() = default;

void ChargesPage::accept(const PageRequest& request) {
    if (request.kind != PageRequestKind::query) return;
    search_->setText(request.text);
    setQuery(request.text);
}

std::optional<std::string> ChargesPage::selectedVin() const {
    if (const auto car = model_.selectedCar()) return car->vin;
    return std::nullopt;
}

std::string ChargesPage::rangeKey() const { return chargesRangeKey(selectedVin().value_or(""), period_); }

ChargesWindow ChargesPage::rangeWindow() const { return chargesWindow(period_); }

void ChargesPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    // Each time the page comes back the start loads run again: the cache
    // keeps what is younger than a minute and asks the server for the rest.
    // Loads of this range still running are left alone.
    if (startedKey_ != rangeKey() || (!historyRunner_.isRunning() && !drainRunner_.isRunning())) startLoads();
}

void ChargesPage::startLoads() {
    startedKey_ = rangeKey();
    loadSessions(false);
    loadDrain(false);
}

void ChargesPage::loadSessions(bool force, std::function<void()> done) {
    const std::string key = rangeKey();
    const auto vin = selectedVin();
    const auto win = rangeWindow();
    if (held_.begin(key)) {
        sessions_->resetCap();
        if (sheet_) sheet_->dismiss();
    }
    render();
    QPointer<ChargesPage> self(this);
    auto answered = std::make_shared<bool>(false);
    (force ? forcedHistoryRunner_ : historyRunner_)
        .start(
            [vin, win, key, force, self] {
                return ChargingData::loadHistory(
                    vin, win.from, win.to, key, force, [self, key](const ChargingFull& value) {
                        handback::onWindowThread([self, key, value] {
                            if (!self || !self->held_.deliver(key, self->rangeKey(), value)) return;
                            self->render();
                        });
                    });
            },
            [this, key, answered](std::optional<double> age) {
                *answered = true;
                held_.finish(key, rangeKey(), age.has_value());
                render();
            },
            [this, key, answered](std::exception_ptr) {
                *answered = true;
                held_.finish(key, rangeKey(), false);
                render();
            },
            [this, key, answered, done] {
                // Ended without an answer (a session change dropped it) and
                // no other load of the history runs: nothing more comes.
                if (!*answered && !historyRunner_.isRunning() && !forcedHistoryRunner_.isRunning()) {
                    held_.finish(key, rangeKey(), false);
                    render();
                }
                if (done) done();
            });
}

void ChargesPage::loadDrain(bool force, std::function<void()> done) {
    const std::string key = rangeKey();
    held_.beginDrain(key);
    render();
    const auto vin = selectedVin();
    if (!vin) {
        // No car, no drain report: nothing failed.
        held_.finishDrain(key, rangeKey(), false);
        render();
        if (done) done();
        return;
    }
    const auto win = rangeWindow();
    QPointer<ChargesPage> self(this);
    auto answered = std::make_shared<bool>(false);
    (force ? forcedDrainRunner_ : drainRunner_)
        .start(
            [vin = *vin, win, key, force, self] {
                return ChargingData::loadDrain(
                    vin, win.from, win.to, key, force, [self, key](const DrainReport& value) {
                        handback::onWindowThread([self, key, value] {
                            if (!self || !self->held_.deliverDrain(key, self->rangeKey(), value)) return;
                            self->render();
                        });
                    });
            },
            [this, key, answered](std::optional<double> age) {
                *answered = true;
                held_.finishDrain(key, rangeKey(), !age.has_value());
                render();
            },
            // A failed drain load keeps what is held; with nothing held the
            // section says that it failed.
            [this, key, answered](std::exception_ptr) {
                *answered = true;
                held_.finishDrain(key, rangeKey(), true);
                render();
            },
            [this, key, answered, done] {
                if (!*answered && !drainRunner_.isRunning() && !forcedDrainRunner_.isRunning()) {
                    held_.finishDrain(key, rangeKey(), true);
                    render();
                }
                if (done) done();
            });
}

void ChargesPage::refresh(std::function<void()> done) {
    loadSessions(true, [this, done] { loadDrain(true, done); });
}

void ChargesPage::setPreset(const QString& preset) {
    period_.preset = preset.toStdString();
    rangeBar_->setPreset(preset);
    ViewPreferences::setChargesPreset(period_.preset);
    startLoads();
}

void ChargesPage::setCustomRange(double fromMs, double toMs) {
    period_.customFromMs = fromMs;
    period_.customToMs = toMs;
    if (period_.preset == "custom") startLoads();
}

void ChargesPage::setQuery(const QString& text) {
    query_ = text;
    render();
}

void ChargesPage::setInsightsOpen(bool open) {
    insightsOpen_ = open;
    insightsToggle_->setText(insightsTitle(open));
    insightsBody_->setVisible(open);
}

void ChargesPage::render() {
    const std::string key = rangeKey();
    const auto win = rangeWindow();
    const auto visible = visibleSessions(held_.sessionsFor(key), win.to, query_.toStdString());
    customCard_->setVisible(period_.preset == "custom");

    const auto& battery = model_.battery();
    if (auto cells = totalsCells(visible, battery ? battery->measuredKwh : std::nullopt); cells != totalsShown_) {
        totalsShown_ = cells;
        totals_->setCells(std::move(cells));
    }
    where_->setVisible(sumKwh(visible) > 0);
    if (!where_->isHidden()) where_->setSessions(visible);

    SessionsCard::Status status = SessionsCard::Status::rows;
    if ((held_.loading() || held_.dataKey() != key) && visible.empty())
        status = SessionsCard::Status::loading;
    else if (held_.loadFailed())
        status = SessionsCard::Status::failed;
    else if (visible.empty())
        status = SessionsCard::Status::empty;
    sessions_->show(visible, status, period_.preset, query_.toStdString());
    // Totals of a history that could not be loaded would read as a period
    // without charging: the failure in the list speaks instead.
    totals_->setVisible(status != SessionsCard::Status::failed);

    const auto pack = packCapacityKwh(battery ? &*battery : nullptr);  // a stored 0 is no size
    drain_->setReport(held_.drainFor(key), pack, win.from, win.to);
    health_->setReport(battery, model_.latest(), Units(model_).temperatureUnit() == "F", nowMs());

    const bool drainFailed = held_.drainFailed() && !held_.drainFor(key);
    const bool nothingShown = drain_->isHidden() && health_->isHidden() && !held_.drainLoading();
    if (const QString note = drainFailed    ? kDrainFailedText
                             : nothingShown ? kNoInsightsText
                                            : QString();
        note != insightsStatusLabel_->sourceText())
        insightsStatusLabel_->setSourceText(note);
    insightsRetry_->setVisible(drainFailed);
    insightsStatus_->setVisible(drainFailed || nothingShown);
}

QString ChargesPage::insightsStatusText() const {
    return insightsStatus_->isHidden() ? QString() : insightsStatusLabel_->sourceText();
}

void ChargesPage::present(const ChargingFull& history, const std::optional<DrainReport>& drain) {
    const std::string key = rangeKey();
    startedKey_ = key;
    held_.begin(key);
    held_.deliver(key, key, history);
    held_.finish(key, key, true);
    held_.beginDrain(key);
    if (drain) held_.deliverDrain(key, key, *drain);
    held_.finishDrain(key, key, false);
    render();
}

void ChargesPage::presentFailure() {
    const std::string key = rangeKey();
    startedKey_ = key;
    held_.begin(key);
    held_.finish(key, key, false);
    render();
}

void ChargesPage::presentDrainFailure() {
    const std::string key = rangeKey();
    held_.beginDrain(key);
    held_.finishDrain(key, key, true);
    render();
}

ChargeDetailSheet* ChargesPage::openSession(const ChargeSessionFull& session) {
    if (sheet_) sheet_->dismiss();
    sheet_ = ChargeDetailSheet::open(this, model_, session);
    return sheet_;
}

void registerChargesPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::charges;
    entry.title = QStringLiteral("Charges");
    entry.symbol = QStringLiteral("powerplug.fill");
    entry.section = PageSection::history;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_5);
    entry.accepts = {PageRequestKind::query};  // a search text for its search field
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new ChargesPage(context, parent); };
    entry.refresh =
        refreshOf<ChargesPage>([](ChargesPage& page, RefreshCommand::Done done) { page.refresh(std::move(done)); });
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
