#include "app/diagnosis/DiagnosisPage.h"

#include <QDateTime>
#include <QPointer>
#include <QVBoxLayout>

#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Stagger.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/AlertDaysCard.h"
#include "app/diagnosis/DiagNoteCard.h"
#include "app/diagnosis/DiagRowsCard.h"
#include "app/diagnosis/DiagText.h"
#include "app/diagnosis/DiagnosisHeader.h"
#include "app/diagnosis/DiagnosisInputs.h"
#include "app/diagnosis/DiagnosisReadings.h"
#include "app/diagnosis/HealthHero.h"
#include "app/diagnosis/HealthIndex.h"
#include "app/diagnosis/HistorySections.h"
#include "app/diagnosis/LiveSections.h"
#include "app/diagnosis/RecentAlertsCard.h"
#include "app/diagnosis/ServiceCard.h"
#include "app/diagnosis/SleepCard.h"
#include "app/diagnosis/ThermalCard.h"
#include "app/diagnosis/TrendsCard.h"
#include "app/diagnosis/TyresCard.h"
#include "app/handback/WindowThread.h"
#include "app/kit/EntranceGate.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/RebuildWhenShown.h"
#include "app/services/DiagnosisService.h"
#include "app/services/assistant/AIAnalyst.h"
#include "core/fields/FieldUnits.h"
#include "core/fields/ReadingText.h"
#include "core/model/Account.h"
#include "core/model/DiagnosisAssembly.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kStackSpacing = 12;
constexpr int kPollMs = 60'000;
constexpr double kStaggerStep = 0.03;
const QString kUnreachableLine =
    QStringLiteral("Quorvel can\u2019t reach your server right now \u2014 the cards show the last readings it sent.");

// The entrance moves only for a member who sees it: never under the tests,
// and not with reduced motion.
bool entranceMoves() {
    return !qEnvironmentVariableIsSet("QUORVEL_TEST") && !design::SystemPrefs::instance().reduceMotion();
}

double nowMs() { return double(QDateTime::currentMSecsSinceEpoch()); }

}  // namespace

DiagnosisPage::DiagnosisPage(PageContext& context, QWidget* parent)
    : Page(parent), model_(context.model), context_(context) {
    setObjectName(QStringLiteral("qv.page.diagnosis"));
    moves_ = entranceMoves();
    appeared_ = !moves_;
    entrance_ = new design::EntranceGate(
        pageid::diagnosis, [this] { return appeared_; }, [this](bool shown) { setAppeared(shown); }, this);
    entrance_->watch(this);
    auto* content = new QWidget;
    auto* column = design::pageColumn(content);
    column->setSpacing(kStackSpacing);
    sections_ = new QVBoxLayout;
    sections_->setSpacing(kStackSpacing);
    column->addLayout(sections_);

    RecentAlertsCard::Hooks hooks;
    hooks.queryWritten = [this](const QString& query) {
        alerts_.query = query.toStdString();
        rebuildAlertList();
    };
    hooks.categoryChosen = [this](const std::string& category) {
        alerts_.category = category;
        rebuildAlertList();
    };
    hooks.toggled = [this](std::int64_t id) {
        alerts_.toggleExpanded(id);
        rebuildAlertList();
    };
    hooks.retry = [this] { loadRecentAlerts(false, true); };
    hooks.analyze = [this](const AppEvent& alert) {
        AIAnalyst::of(model_).analyze({alert.id, alert.vin, alert.name.value_or("")}, model_.selectedVIN());
        context_.openPage(QString::fromLatin1(pageid::alerts));
    };
    recentCard_ = new RecentAlertsCard(std::move(hooks));
    column->addWidget(recentCard_);

    tail_ = new QVBoxLayout;
    tail_->setSpacing(kStackSpacing);
    column->addLayout(tail_);
    const auto open = [this](const char* page) {
        return [this, page] { context_.openPage(QString::fromLatin1(page)); };
    };
    service_ = new ServiceCard(open(pageid::alerts), open(pageid::graphs));
    tail_->addWidget(service_);
    column->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new design::QuietScrollArea(content, this));

    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] {
        loadRecentAlerts(true, false);
        loadHistory(false);
    });
    rebuilds_ = new RebuildWhenShown(this, [this] {
        // One reading reaches the model as several changes: one refresh for all of them.
        if (refreshQueued_) return;
        refreshQueued_ = true;
        QMetaObject::invokeMethod(
            this, [this] { refreshSections(); }, Qt::QueuedConnection);
    });
    for (auto signal : {&AppModel::latestChanged, &AppModel::batteryChanged, &AppModel::summaryChanged,
                        &AppModel::extrasChanged, &AppModel::serverUnreachableChanged})
        connect(&model_, signal, rebuilds_, &RebuildWhenShown::request);
    // The driving probe answers every second while a car drives, each answer with a newer age; of it
    // the page shows only whether the car drives, so only a change of that refreshes it.
    connect(&model_, &AppModel::drivingChanged, this, [this] {
        const bool driving = model_.driving() && model_.driving()->driving == true;
        if (driving == shownDriving_) return;
        rebuilds_->request();
    });
    connect(&model_, &AppModel::selectedCarChanged, this, &DiagnosisPage::carChanged);
    // "Analyze" comes and goes with the assistant, not with the next load.
    connect(&model_.account(), &AccountSettings::assistantChanged, this, [this] {
        if (AIAnalyst::offered(model_) != shownAnalyze_) rebuildAlertList();
    });
    refreshSections();
    rebuildAlertList();
}

void DiagnosisPage::stagger(QWidget* block, int position) {
    auto* entrance = new design::Stagger(block, position * kStaggerStep, true);
    entrance->setShown(appeared_);
    staggers_.push_back(entrance);
}

void DiagnosisPage::setAppeared(bool appeared) {
    if (appeared == appeared_) return;
    appeared_ = appeared;
    std::erase_if(staggers_, [](const auto& entrance) { return entrance.isNull(); });
    for (const auto& entrance : staggers_) entrance->setShown(appeared);
    if (hero_) hero_->setAppeared(appeared, appeared && moves_);
}

void DiagnosisPage::showSettled() {
    moves_ = false;
    setAppeared(true);
}

std::optional<std::string> DiagnosisPage::selectedVin() const {
    const auto car = model_.selectedCar();
    return car ? std::optional(car->vin) : std::nullopt;
}

void DiagnosisPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    poll_.start();
    loadRecentAlerts(false, false);
    loadHistory(false);
}

void DiagnosisPage::hideEvent(QHideEvent* event) {
    Page::hideEvent(event);
    poll_.stop();
}

void DiagnosisPage::carChanged() {
    // The old car's loads are cancelled; whatever they still deliver is dropped.
    alertsTask_.cancel();
    historyTask_.cancel();
    if (history_ && history_->vin != selectedVin()) setHistory(std::nullopt);
    historyError_.reset();
    // Another car's cards are its own: none of them moves from this car's figures.
    dropSections();
    refreshSections();
    if (isVisible()) {
        loadRecentAlerts(false, false);
        loadHistory(false);
    } else {
        alerts_ = RecentAlerts{};
        rebuildAlertList();
    }
}

void DiagnosisPage::loadRecentAlerts(bool keepExpanded, bool force, std::function<void()> done) {
    const auto vin = selectedVin();
    if (!vin) {
        if (done) done();
        return;
    }
    alerts_.begin(*vin);
    rebuildAlertList();
    QPointer<DiagnosisPage> self(this);
    const std::string car = *vin;
    alertsTask_.start(
        [car, force, self] {
            return DiagnosisService::loadRecentAlerts(car, force, [self, car](const std::vector<AppEvent>& events) {
                handback::onWindowThread([self, car, events] {
                    if (!self) return;
                    if (self->alerts_.deliver(car, self->selectedVin(), events, nowMs())) self->rebuildAlertList();
                });
            });
        },
        [](const DiagnosisLoad&) {}, [](std::exception_ptr) {},
        [this, car, keepExpanded, done] {
            // However the load ended (also without an answer, a session
            // change dropping it), unless a newer load of the list runs.
            if (!alertsTask_.isRunning()) alerts_.finish(car, keepExpanded);
            rebuildAlertList();
            if (done) done();
        });
}

void DiagnosisPage::loadHistory(bool force, std::function<void()> done) {
    const auto vin = selectedVin();
    if (!vin) {
        if (done) done();
        return;
    }
    if (history_ && history_->vin != *vin) setHistory(std::nullopt);
    historyLoading_ = true;
    QPointer<DiagnosisPage> self(this);
    const std::string car = *vin;
    historyTask_.start(
        [car, force, self] {
            return DiagnosisService::loadHistory(car, force, nowMs(), [self](const DiagnosisHistory& history) {
                handback::onWindowThread([self, history] {
                    // Only the selected car's history is ever shown.
                    if (!self || self->selectedVin() != history.vin) return;
                    self->setHistory(history);
                    self->historyError_.reset();
                    self->refreshSections();
                });
            });
        },
        [](const DiagnosisLoad&) {},
        [this, car](std::exception_ptr error) {
            if (selectedVin() == car)
                historyError_ =
                    QString::fromStdString(errorDescription(error, "Diagnosis history is unavailable right now."));
        },
        [this, done] {
            if (!historyTask_.isRunning()) historyLoading_ = false;
            refreshSections();
            if (done) done();
        });
}

void DiagnosisPage::refreshAll(std::function<void()> done) {
    QPointer<DiagnosisPage> self(this);
    model_.refresh(0, [self, done] {
        if (!self) {
            if (done) done();
            return;
        }
        auto remaining = std::make_shared<int>(2);
        const auto one = [remaining, done] {
            if (--*remaining == 0 && done) done();
        };
        self->loadRecentAlerts(false, true, one);
        self->loadHistory(true, one);
    });
}

void DiagnosisPage::presentHistory(std::optional<DiagnosisHistory> history, std::optional<QString> error) {
    setHistory(std::move(history));
    historyError_ = std::move(error);
    refreshSections();
}

void DiagnosisPage::presentLoading() {
    setHistory(std::nullopt);
    historyError_.reset();
    historyLoading_ = true;
    refreshSections();
}

// The cached history arrives again with every load: only another one counts as new.
void DiagnosisPage::setHistory(std::optional<DiagnosisHistory> history) {
    if (history == history_) return;
    history_ = std::move(history);
    ++historyGeneration_;
}

void DiagnosisPage::presentAlerts(const std::vector<AppEvent>& events, double now) {
    const auto vin = selectedVin();
    if (!vin) return;
    alerts_.begin(*vin);
    alerts_.deliver(*vin, vin, events, now);
    alerts_.finish(*vin, true);
    rebuildAlertList();
}

QStringList DiagnosisPage::cardTitles() const {
    QStringList titles;
    for (auto* layout : {sections_, tail_})
        for (int i = 0; i < layout->count(); ++i)
            if (auto* widget = layout->itemAt(i)->widget(); widget && !widget->accessibleName().isEmpty())
                titles << widget->accessibleName();
    titles.insert(titles.size() - 1, QStringLiteral("Recent alerts"));
    return titles;
}

template <class W, class Make>
W* DiagnosisPage::place(std::vector<Block>& next, const std::string& key, Make make, bool* made) {
    for (auto& block : blocks_) {
        if (block.key != key || !block.widget) continue;
        if (auto* kept = qobject_cast<W*>(block.widget.data())) {
            block.widget = nullptr;
            next.push_back({key, kept});
            if (made) *made = false;
            return kept;
        }
    }
    W* widget = make();
    stagger(widget, int(next.size()));
    next.push_back({key, widget});
    if (made) *made = true;
    return widget;
}

void DiagnosisPage::dropSections() {
    for (auto& block : blocks_) delete block.widget.data();
    blocks_.clear();
}

void DiagnosisPage::refreshSections() {
    refreshQueued_ = false;
    rebuilds_->rebuilt();
    shownDriving_ = model_.driving() && model_.driving()->driving == true;
    const auto car = model_.selectedCar();
    const auto vehicles = model_.vehicles();
    DiagnosisInputs in;
    in.car = car ? &*car : nullptr;
    in.latest = model_.latest() ? &*model_.latest() : nullptr;
    in.battery = model_.battery() ? &*model_.battery() : nullptr;
    in.driving = model_.driving() ? &*model_.driving() : nullptr;
    in.extras = model_.extras() ? &*model_.extras() : nullptr;
    if (model_.summary()) in.settings = model_.summary()->settings;
    in.vehicles = &vehicles;
    in.history = history_ ? &*history_ : nullptr;
    in.nowMs = nowMs();
    in.serverReachable = !model_.serverUnreachable();
    // Only figures that move while the member watches count from the old ones.
    const bool counts = moves_ && appeared_;
    std::vector<Block> next;
    const auto rows = [&](const std::string& key, const QString& title, const std::optional<QString>& note,
                          const DiagRows& list, const std::optional<std::string>& footnote = std::nullopt) {
        place<DiagRowsCard>(next, key, [] { return new DiagRowsCard; })->setContent(title, note, list, footnote);
    };
    const auto noteCard = [&](const std::string& key, const QString& title, const QString& body,
                              std::function<QWidget*()> action = {}) {
        place<DiagNoteCard>(next, key, [&] {
            return new DiagNoteCard(title, action ? action() : nullptr);
        })->setBody(body);
    };

    place<DiagnosisHeader>(next, "header", [] { return new DiagnosisHeader; })->setContent(in);

    // The prompt or the hero: exactly one of them.
    if (!in.streaming()) {
        if (!in.serverReachable || in.streamingSet()) {
            auto* line = place<design::StyledLabel>(next, "prompt-line", [] {
                auto* label =
                    diagLabel(QString(), design::type::kNote, QFont::Normal, [] { return design::idleGrey(); });
                label->setWordWrap(true);
                return label;
            });
            setDiagText(line, in.serverReachable ? QStringLiteral("Live telemetry resumes when the car wakes \u2014 "
                                                                  "the cards show its last streamed readings.")
                                                 : kUnreachableLine);
        } else {
            const bool unpaired = car && car->key_paired == false;
            noteCard(
                "prompt-card", QStringLiteral("Streaming unlocks the full picture"),
                QStringLiteral("Cell balance, battery temperatures, isolation resistance, pack voltage/current and "
                               "per-motor load stream straight from the BMS \u2014 ") +
                    (unpaired
                         ? QStringLiteral("pair this car\u2019s virtual key, then enable Live telemetry in Settings.")
                         : QStringLiteral("enable Live telemetry for this car in Settings.")),
                [this] {
                    // The kit's small plain button: the card fill inside a hairline.
                    auto* settings = new design::QVBtn(QStringLiteral("Open Settings"), design::QVBtnKind::plain);
                    settings->setSmall(true);
                    connect(settings, &QAbstractButton::clicked, this,
                            [this] { context_.openPage(QString::fromLatin1(pageid::settings)); });
                    return settings;
                });
        }
    } else {
        bool made = false;
        hero_ = place<HealthHero>(
            next, "hero",
            [this] {
                auto* hero = new HealthHero;
                hero->setAppeared(appeared_, false);
                return hero;
            },
            &made);
        // The formatter keeps the member's units only: the inputs' pointers do not outlive this refresh.
        DiagnosisInputs units;
        units.settings = in.settings;
        hero_->setFigures(
            heroFigures(in), [units](std::optional<double> c) { return temperatureText(units, c); }, !made && counts);
    }

    if (const auto thermal = thermalReading(in)) {
        bool made = false;
        auto* card = place<ThermalCard>(
            next, "thermal", [] { return new ThermalCard; }, &made);
        card->setContent(in, *thermal, !made && counts);
    } else if (!in.streaming()) {
        noteCard("thermal-note", QStringLiteral("Thermal map"),
                 in.streamingSet() ? QStringLiteral("Pack and motor temperatures arrive with the live stream \u2014 "
                                                    "they show here once the car wakes and streams again.")
                                   : QStringLiteral("Pack and motor temperatures stream straight from the car \u2014 "
                                                    "enable Live telemetry to see them here."));
    }

    rows("cells", QStringLiteral("Battery cells"), std::nullopt, batteryCellsRows(in));
    rows("pack", QStringLiteral("Pack right now"), std::nullopt, packNowRows(in));
    if (const auto trends = trendCard(in); trends.shown() && history_)
        place<TrendsCard>(next, "trends", [] {
            return new TrendsCard;
        })->setContent(trends, *history_, historyGeneration_, in.settings);
    rows("drivetrain", QStringLiteral("Drivetrain"), std::nullopt, drivetrainRows(in));
    const auto power = powerUseCard(in);
    rows("power", QString::fromStdString(power.title), std::nullopt, power.rows, power.footnote);

    const auto tyres = design::tireReadings(in.latest);
    if (std::any_of(tyres.begin(), tyres.end(), [](const auto& t) { return t.pressure.has_value(); }))
        place<TyresCard>(next, "tyres", [] { return new TyresCard; })->setContent(in, tyres);
    else
        rows("tyres-waiting", QStringLiteral("Tyres"), std::nullopt,
             {{"Pressures", in.streaming() ? "waiting for the car" : "reported after the next read", std::nullopt,
               std::nullopt}});

    place<AlertDaysCard>(next, "alert-days", [this] {
        return new AlertDaysCard([this] { context_.openPage(QString::fromLatin1(pageid::alerts)); });
    })->setContent(history_ ? history_->events : std::vector<AppEvent>{}, in.nowMs);

    // The history cards: a line while it loads, its error when it failed.
    if (!history_) {
        if (historyError_) {
            noteCard("history-error", QStringLiteral("History"), *historyError_, [this] {
                auto* retry = new design::GhostButton(QStringLiteral("Retry history"));
                connect(retry, &QAbstractButton::clicked, this, [this] { loadHistory(true); });
                return retry;
            });
        } else if (historyLoading_ && in.car) {
            noteCard("history-loading", QStringLiteral("History"),
                     QStringLiteral("Loading thirty days of history\u2026"));
        }
    }
    if (auto list = sinceLastWeekRows(in)) rows("since", QStringLiteral("Since last week"), std::nullopt, *list);
    if (auto list = batteryHabitsRows(in))
        rows("habits", QStringLiteral("Battery habits"), QStringLiteral("30 days"), *list);
    if (auto list = chargingRows(in)) rows("charging", QStringLiteral("Charging"), QStringLiteral("30 days"), *list);
    if (auto list = drivingRows(in)) rows("driving", QStringLiteral("Driving"), QStringLiteral("30 days"), *list);
    if (auto shares = stateShares(in))
        place<SleepCard>(next, "sleep", [] { return new SleepCard; })->setShares(*shares);

    service_->setContent(QStringLiteral("Service & lifetime"), std::nullopt, serviceLifetimeRows(in));

    // The cards that went, then the new order where a card came or went.
    dropSections();
    blocks_ = std::move(next);
    for (int i = 0; i < int(blocks_.size()); ++i) {
        QWidget* block = blocks_[std::size_t(i)].widget;
        if (const auto* item = sections_->itemAt(i); item && item->widget() == block) continue;
        sections_->removeWidget(block);
        sections_->insertWidget(i, block);
    }
    // The recent alerts card and the service card enter after the blocks above them.
    if (!recentStagger_) {
        stagger(recentCard_, int(blocks_.size()));
        recentStagger_ = staggers_.back();
        stagger(service_, int(blocks_.size()) + 1);
    }
    entrance_->setReady(history_.has_value() || historyError_.has_value() || !in.car);
}

void DiagnosisPage::rebuildAlertList() {
    shownAnalyze_ = AIAnalyst::offered(model_);
    recentCard_->setList(alerts_, model_.vehicles(), shownAnalyze_);
}

void registerDiagnosisPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::diagnosis;
    entry.title = QStringLiteral("Diagnosis");
    entry.symbol = QStringLiteral("waveform.path.ecg");
    entry.section = PageSection::main;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_4);
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* { return new DiagnosisPage(context, parent); };
    entry.refresh = refreshOf<DiagnosisPage>(
        [](DiagnosisPage& page, RefreshCommand::Done done) { page.refreshAll(std::move(done)); });
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
