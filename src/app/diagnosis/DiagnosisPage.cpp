#include "app/diagnosis/DiagnosisPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/charts/Sparkline.h"
#include "app/design/Appearance.h"
#include "app/design/CardStyle.h"
#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Fonts.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Stagger.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/AlertRowView.h"
#include "app/diagnosis/DiagnosisInputs.h"
#include "app/diagnosis/DiagnosisReadings.h"
#include "app/diagnosis/DiagnosisViews.h"
#include "app/diagnosis/HealthIndex.h"
#include "app/diagnosis/HistorySections.h"
#include "app/diagnosis/LiveSections.h"
#include "app/handback/WindowThread.h"
#include "app/kit/Badges.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Chips.h"
#include "app/kit/EntranceGate.h"
#include "app/kit/FeedBadge.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/kit/SearchField.h"
#include "app/kit/TyreMap.h"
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

using design::QVTone;

constexpr int kStackSpacing = 12;
constexpr int kPollMs = 60'000;
constexpr int kSparkHeight = 34;
constexpr int kSnippet = 90;
constexpr double kStaggerStep = 0.03;
const QString kUnreachableBadge = QStringLiteral("Server unreachable");
const QString kUnreachableLine =
    QStringLiteral("Quorvel can\u2019t reach your server right now \u2014 the cards show the last readings it sent.");

// The entrance moves only for a member who sees it: never under the tests,
// and not with reduced motion.
bool entranceMoves() {
    return !qEnvironmentVariableIsSet("QUORVEL_TEST") && !design::SystemPrefs::instance().reduceMotion();
}

double nowMs() { return double(QDateTime::currentMSecsSinceEpoch()); }

constexpr qreal kTitleTracking = -0.91;
constexpr qreal kArtTitleTracking = 0.2;

// The rule over the header's bottom edge: heavier, in ink, in "art".
class HeaderRule : public QWidget {
public:
    explicit HeaderRule(QWidget* header) : QWidget(header) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        header->installEventFilter(this);
        design::repaintOnAppearanceChange(this);
        place();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) place();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool art = design::currentAppearance() == design::Appearance::Art;
        painter.fillRect(rect(), art ? QColor(design::titleInk()) : QColor(design::hairline()));
    }

private:
    void place() {
        const int thickness = design::currentAppearance() == design::Appearance::Art ? 2 : 1;
        setGeometry(0, parentWidget()->height() - thickness, parentWidget()->width(), thickness);
        raise();
    }
};

QWidget* cardWith(const QString& title, const std::optional<QString>& note, QVBoxLayout*& column) {
    auto* card = new design::Card(true);
    column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kStackSpacing);
    column->addWidget(new design::QVCardTitle(title, note, card));
    card->setAccessibleName(title);
    return card;
}

QWidget* noteCard(const QString& title, const QString& body, QWidget* action = nullptr) {
    QVBoxLayout* column = nullptr;
    auto* card = cardWith(title, std::nullopt, column);
    auto* label = diagLabel(
        body, design::type::kBody, QFont::Normal, [] { return design::idleGrey(); }, card);
    label->setWordWrap(true);
    column->addWidget(label);
    if (action) column->addWidget(action, 0, Qt::AlignLeft);
    return card;
}

std::vector<design::charts::SparkSample> samples(const DiagnosisHistory& history, const std::string& name) {
    std::vector<design::charts::SparkSample> list;
    if (const auto found = history.series.find(name); found != history.series.end())
        for (const auto& point : found->second) list.push_back({point.t, point.v});
    return list;
}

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

    // The recent alerts card lives as long as the page, so that typing in its
    // search keeps the field's focus while the list below it changes.
    QVBoxLayout* alerts = nullptr;
    recentCard_ = cardWith(QStringLiteral("Recent alerts"), QString(), alerts);
    alerts->setSpacing(10);
    search_ = new design::SearchField(QStringLiteral("Search alerts\u2026"), recentCard_);
    alerts->addWidget(search_);
    connect(search_, &design::SearchField::textWritten, this, [this](const QString& query) {
        alerts_.query = query.toStdString();
        rebuildAlertList();
    });
    chips_ = new QWidget(recentCard_);
    new design::FlowLayout(chips_, design::FlowSpec{5, 5});
    alerts->addWidget(chips_);
    alertList_ = new QVBoxLayout;
    alertList_->setSpacing(0);
    alerts->addLayout(alertList_);
    column->addWidget(recentCard_);

    tail_ = new QVBoxLayout;
    tail_->setSpacing(kStackSpacing);
    column->addLayout(tail_);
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
        // Several model changes often land together: one rebuild for all of them.
        if (rebuildQueued_) return;
        rebuildQueued_ = true;
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    for (auto signal : {&AppModel::latestChanged, &AppModel::batteryChanged, &AppModel::summaryChanged,
                        &AppModel::extrasChanged, &AppModel::serverUnreachableChanged})
        connect(&model_, signal, rebuilds_, &RebuildWhenShown::request);
    // The driving probe answers every second while a car drives, each answer with a newer age; of it
    // the page shows only whether the car drives, so only a change of that rebuilds it.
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
    rebuild();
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
    if (history_ && history_->vin != selectedVin()) history_.reset();
    historyError_.reset();
    lastThermal_.reset();  // another car's figures start where they are
    rebuild();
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
    if (history_ && history_->vin != *vin) history_.reset();
    historyLoading_ = true;
    QPointer<DiagnosisPage> self(this);
    const std::string car = *vin;
    historyTask_.start(
        [car, force, self] {
            return DiagnosisService::loadHistory(car, force, nowMs(), [self](const DiagnosisHistory& history) {
                handback::onWindowThread([self, history] {
                    // Only the selected car's history is ever shown.
                    if (!self || self->selectedVin() != history.vin) return;
                    self->history_ = history;
                    self->historyError_.reset();
                    self->rebuild();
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
            rebuild();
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
    history_ = std::move(history);
    historyError_ = std::move(error);
    rebuild();
}

void DiagnosisPage::presentLoading() {
    history_.reset();
    historyError_.reset();
    historyLoading_ = true;
    rebuild();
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

void DiagnosisPage::rebuild() {
    rebuildQueued_ = false;
    rebuilds_->rebuilt();
    shownDriving_ = model_.driving() && model_.driving()->driving == true;
    // The hero outlives the rebuild, so that new readings move it from the old ones.
    for (auto* layout : {sections_, tail_})
        while (auto* item = layout->takeAt(0)) {
            if (item->widget() != hero_) delete item->widget();
            delete item;
        }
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
    const auto open = [this](const char* page) {
        return [this, page] { context_.openPage(QString::fromLatin1(page)); };
    };

    // Header: the title and the car's badges.
    auto* header = new QWidget;
    header->setAccessibleName(QStringLiteral("Diagnosis"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(2, 4, 2, 18);
    headerColumn->setSpacing(9);
    headerColumn->addWidget(new design::StyledLabel(
        QStringLiteral("Diagnosis"),
        [] {
            const auto look = design::currentAppearance();
            return design::TextStyle{design::displayFont(design::type::kDiagnosisTitle, QFont::Bold),
                                     look == design::Appearance::Art     ? kArtTitleTracking
                                     : look == design::Appearance::Space ? 0
                                                                         : kTitleTracking,
                                     look == design::Appearance::Art};
        },
        [] { return design::titleInk(); }, header));
    auto* badges = new QWidget(header);
    auto* flow = new design::FlowLayout(badges, design::FlowSpec{6, 6});
    const std::string state = car && car->state ? *car->state : "unknown";
    if (in.serverReachable) {
        flow->addWidget(new design::FeedBadge(car, in.streaming(), badges));
        flow->addWidget(new design::QVBadge(QString::fromStdString(state),
                                            state == "online"    ? QVTone::Good
                                            : state == "offline" ? QVTone::Critical
                                                                 : QVTone::Neutral,
                                            true, badges));
    } else {
        // Nothing here is live now: the car's state is only the last one heard.
        auto* unreachable = new design::QVBadge(kUnreachableBadge, QVTone::Warning, false, badges);
        unreachable->setObjectName(QStringLiteral("qv.diagnosis.unreachable"));
        unreachable->setToolTip(QStringLiteral("Quorvel can\u2019t reach your server. It tries again on its own."));
        flow->addWidget(unreachable);
        flow->addWidget(new design::QVBadge(QStringLiteral("last known: ") + QString::fromStdString(state),
                                            QVTone::Neutral, false, badges));
    }
    if (in.battery && in.battery->percent)
        flow->addWidget(
            new design::QVBadge(QString::fromStdString("Battery health " + formatNumber(*in.battery->percent, 1) + "%"),
                                QVTone::Neutral, false, badges));
    headerColumn->addWidget(badges);
    new HeaderRule(header);
    sections_->addWidget(header);

    // The prompt or the hero: exactly one of them.
    if (!in.streaming()) {
        delete hero_;
        if (!in.serverReachable || in.streamingSet()) {
            auto* line = diagLabel(
                in.serverReachable
                    ? QStringLiteral(
                          "Live telemetry resumes when the car wakes \u2014 the cards show its last streamed readings.")
                    : kUnreachableLine,
                design::type::kNote, QFont::Normal, [] { return design::idleGrey(); });
            line->setWordWrap(true);
            sections_->addWidget(line);
        } else {
            // The kit's small plain button: the card fill inside a hairline.
            auto* settings = new design::QVBtn(QStringLiteral("Open Settings"), design::QVBtnKind::plain);
            settings->setSmall(true);
            connect(settings, &QAbstractButton::clicked, this, open(pageid::settings));
            const bool unpaired = car && car->key_paired == false;
            sections_->addWidget(noteCard(
                QStringLiteral("Streaming unlocks the full picture"),
                QStringLiteral("Cell balance, battery temperatures, isolation resistance, pack voltage/current and "
                               "per-motor load stream straight from the BMS \u2014 ") +
                    (unpaired
                         ? QStringLiteral("pair this car\u2019s virtual key, then enable Live telemetry in Settings.")
                         : QStringLiteral("enable Live telemetry for this car in Settings.")),
                settings));
        }
    } else {
        const bool known = hero_;
        if (!known) {
            hero_ = new HealthHero;
            hero_->setAppeared(appeared_, false);
        }
        // A DiagnosisInputs copy would keep pointers into this rebuild: the formatter keeps the units only.
        DiagnosisInputs units;
        units.settings = in.settings;
        hero_->setFigures(
            heroFigures(in), [units](std::optional<double> c) { return temperatureText(units, c); },
            known && moves_ && appeared_);
        sections_->addWidget(hero_);
    }

    // Thermal map.
    ThermalReading thermal{in.number("ModuleTempMax"), in.number("ModuleTempMin"), {}};
    bool anyMotor = false;
    for (std::size_t i = 0; i < motorPositions().size(); ++i) {
        const std::string suffix = motorPositions()[i].suffix;
        const auto stator = in.number("DiStatorTemp" + suffix);
        const auto heat = in.number("DiHeatsinkT" + suffix);
        if (stator || heat) {
            thermal.motors[i] = std::pair(stator, heat);
            anyMotor = true;
        }
    }
    if (!thermal.pack && !anyMotor) {
        if (!in.streaming())
            sections_->addWidget(
                noteCard(QStringLiteral("Thermal map"),
                         in.streamingSet()
                             ? QStringLiteral("Pack and motor temperatures arrive with the live stream \u2014 they "
                                              "show here once the car wakes and streams again.")
                             : QStringLiteral("Pack and motor temperatures stream straight from the car \u2014 "
                                              "enable Live telemetry to see them here.")));
    } else {
        QVBoxLayout* map = nullptr;
        auto* card =
            cardWith(QStringLiteral("Thermal map"),
                     in.streaming() ? QStringLiteral("live from the car") : QStringLiteral("last reported"), map);
        auto* view = new ThermalMapView(card);
        const auto settings = in.settings;
        std::optional<ThermalReading> from;
        if (lastThermal_ && moves_ && appeared_) from = *lastThermal_;
        view->setReading(
            thermal, [settings](double c) { return fields::formatFieldValue("ModuleTempMax", settings, c); }, from);
        lastThermal_ = std::make_shared<const ThermalReading>(thermal);
        map->addWidget(view);
        const bool f = in.fahrenheit();
        map->addWidget(
            new ThermalLegend(QString::fromStdString("pack ok under " + std::string(f ? "95\u00b0" : "35\u00b0") +
                                                     ", motors under " + std::string(f ? "158\u00b0" : "70\u00b0")),
                              card));
        sections_->addWidget(card);
    }

    sections_->addWidget(rowsCard(QStringLiteral("Battery cells"), std::nullopt, batteryCellsRows(in)));
    sections_->addWidget(rowsCard(QStringLiteral("Pack right now"), std::nullopt, packNowRows(in)));

    // Thirty-day trends.
    if (const auto trends = trendCard(in); trends.shown()) {
        QVBoxLayout* trendColumn = nullptr;
        auto* card = cardWith(QStringLiteral("30-day trends"), QStringLiteral("shaded = normal"), trendColumn);
        const auto tone = design::accent();
        for (const auto& chart : trends.charts) {
            trendColumn->addWidget(
                new design::QVCardTitle(QString::fromStdString(chart.title), QString::fromStdString(chart.note), card));
            auto* line = new design::charts::Sparkline(
                samples(*history_, chart.series), std::pair(chart.bandLow, chart.bandHigh), tone, kSparkHeight, card);
            const std::string suffix = chart.suffix;
            DiagnosisInputs units;  // only the member's units: the inputs' pointers do not outlive this rebuild
            units.settings = in.settings;
            line->setFormat([units, suffix](double value) {
                return QString::fromStdString(suffix.empty() ? temperatureText(units, value)
                                                             : formatNumber(value) + suffix);
            });
            trendColumn->addWidget(line);
        }
        if (!trends.corners.empty()) {
            trendColumn->addWidget(new design::QVCardTitle(
                QStringLiteral("Tyre pressures"), QStringLiteral("band = cold reference \u22120.2/+0.35 bar"), card));
            auto* grid = new QWidget(card);
            auto* gridLayout = new QGridLayout(grid);
            gridLayout->setContentsMargins(0, 0, 0, 0);
            gridLayout->setHorizontalSpacing(12);
            gridLayout->setVerticalSpacing(4);
            for (std::size_t i = 0; i < trends.corners.size(); ++i) {
                const auto& corner = trends.corners[i];
                auto* cell = new QWidget(grid);
                auto* cellColumn = new QVBoxLayout(cell);
                cellColumn->setContentsMargins(0, 0, 0, 0);
                cellColumn->setSpacing(1);
                cellColumn->addWidget(diagCapsLabel(
                    QString::fromStdString(corner.label), design::type::kCallout, QFont::Normal,
                    [] { return design::idleGrey(); }, cell));
                auto* line =
                    new design::charts::Sparkline(samples(*history_, "TpmsPressure" + corner.suffix),
                                                  std::pair(corner.bandLow, corner.bandHigh), tone, kSparkHeight, cell);
                const auto settings = in.settings;
                line->setFormat([settings](double bar) {
                    return QString::fromStdString(fields::formatFieldValue("TpmsPressureFl", settings, bar));
                });
                cellColumn->addWidget(line);
                gridLayout->addWidget(cell, int(i / 2), int(i % 2));
            }
            trendColumn->addWidget(grid);
        }
        sections_->addWidget(card);
    }

    sections_->addWidget(rowsCard(QStringLiteral("Drivetrain"), std::nullopt, drivetrainRows(in)));
    const auto power = powerUseCard(in);
    sections_->addWidget(rowsCard(QString::fromStdString(power.title), std::nullopt, power.rows, power.footnote));

    // Tyres.
    const auto tyres = design::tireReadings(in.latest);
    const bool anyPressure =
        std::any_of(tyres.begin(), tyres.end(), [](const auto& t) { return t.pressure.has_value(); });
    if (anyPressure) {
        const double front = coldReference(in, true);
        const double rear = coldReference(in, false);
        const auto settings = in.settings;
        std::string reference = fields::formatFieldValue("TpmsPressureFl", settings, front);
        if (front != rear)
            reference += " front \u00b7 " + fields::formatFieldValue("TpmsPressureRl", settings, rear) + " rear";
        QVBoxLayout* tyreColumn = nullptr;
        auto* card =
            cardWith(QStringLiteral("Tyres"), QString::fromStdString("cold reference " + reference), tyreColumn);
        design::TyreMapContent content;
        content.tyres = tyres;
        content.unit = in.units().pressure;
        const auto inUnit = [settings](double bar, int digits) {
            return formatDecimalTrimmed(fields::serverValueToUserUnits("TpmsPressureFl", settings, bar).value, digits);
        };
        content.pressure = [inUnit](double bar) { return inUnit(bar, 1); };
        content.delta = [inUnit](double bar) { return inUnit(bar, 2); };
        content.largeText = design::prefersLargeText();
        auto* map = new design::TyreMap(card);
        map->setContent(std::move(content));
        tyreColumn->addWidget(map);
        if (std::any_of(tyres.begin(), tyres.end(), [](const auto& t) {
                return t.tone == design::TyreTone::Warn || t.tone == design::TyreTone::Crit;
            })) {
            auto* advice = diagCapsLabel(
                QStringLiteral("Compare with the recommended pressure when the tyres are cold."),
                design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, card);
            advice->setWordWrap(true);
            tyreColumn->addWidget(advice);
        }
        sections_->addWidget(card);
    } else {
        sections_->addWidget(
            rowsCard(QStringLiteral("Tyres"), std::nullopt,
                     {{"Pressures", in.streaming() ? "waiting for the car" : "reported after the next read",
                       std::nullopt, std::nullopt}}));
    }

    // Alerts of thirty days, day by day.
    {
        const auto events = history_ ? history_->events : std::vector<AppEvent>{};
        QVBoxLayout* stripColumn = nullptr;
        auto* card =
            cardWith(QStringLiteral("Alerts, last 30 days"),
                     events.empty() ? QStringLiteral("nothing at warning level or above")
                                    : QString::number(events.size()) + QStringLiteral(" at warning level or above"),
                     stripColumn);
        auto* strip = new AlertStrip(open(pageid::alerts), card);
        strip->setDays(alertDays(events, in.nowMs));
        stripColumn->addWidget(strip);
        sections_->addWidget(card);
    }

    // The history cards: a line while it loads, its error when it failed.
    if (!history_) {
        if (historyError_) {
            auto* retry = new design::GhostButton(QStringLiteral("Retry history"));
            connect(retry, &QAbstractButton::clicked, this, [this] { loadHistory(true); });
            sections_->addWidget(noteCard(QStringLiteral("History"), *historyError_, retry));
        } else if (historyLoading_ && in.car) {
            sections_->addWidget(
                noteCard(QStringLiteral("History"), QStringLiteral("Loading thirty days of history\u2026")));
        }
    }
    if (auto rows = sinceLastWeekRows(in))
        sections_->addWidget(rowsCard(QStringLiteral("Since last week"), std::nullopt, *rows));
    if (auto rows = batteryHabitsRows(in))
        sections_->addWidget(rowsCard(QStringLiteral("Battery habits"), QStringLiteral("30 days"), *rows));
    if (auto rows = chargingRows(in))
        sections_->addWidget(rowsCard(QStringLiteral("Charging"), QStringLiteral("30 days"), *rows));
    if (auto rows = drivingRows(in))
        sections_->addWidget(rowsCard(QStringLiteral("Driving"), QStringLiteral("30 days"), *rows));
    if (auto shares = stateShares(in)) {
        QVBoxLayout* sleep = nullptr;
        auto* card = cardWith(QStringLiteral("Sleep & connectivity"), QStringLiteral("7 days"), sleep);
        sleep->addWidget(new StateBar(*shares, card));
        auto* list = new DiagRowList(card);
        list->setRows(sleepRows(*shares));
        sleep->addWidget(list);
        sections_->addWidget(card);
    }

    // Service and lifetime, with the ways to the alerts and the graphs.
    auto* service = rowsCard(QStringLiteral("Service & lifetime"), std::nullopt, serviceLifetimeRows(in));
    auto* links = new QWidget(service);
    auto* linkRow = new QHBoxLayout(links);
    linkRow->setContentsMargins(0, 2, 0, 0);
    linkRow->setSpacing(4);
    auto* seeAlerts = new design::GhostButton(QStringLiteral("See alerts"), {}, std::nullopt, links);
    connect(seeAlerts, &QAbstractButton::clicked, this, open(pageid::alerts));
    auto* graphs = new design::GhostButton(QStringLiteral("Graph any signal"), {}, std::nullopt, links);
    connect(graphs, &QAbstractButton::clicked, this, open(pageid::graphs));
    linkRow->addWidget(seeAlerts);
    linkRow->addWidget(graphs);
    linkRow->addStretch(1);
    service->layout()->addWidget(links);
    tail_->addWidget(service);

    // Each block enters after the one above it; the recent alerts card sits between the two groups.
    int position = 0;
    for (int i = 0; i < sections_->count(); ++i) {
        auto* block = sections_->itemAt(i)->widget();
        if (!block) continue;
        // The kept hero keeps its own entrance.
        if (block == hero_ && heroStagger_) {
            ++position;
            continue;
        }
        stagger(block, position++);
        if (block == hero_) heroStagger_ = staggers_.back();
    }
    if (!recentStagger_) {
        stagger(recentCard_, position);
        recentStagger_ = staggers_.back();
    }
    for (int i = 0; i < tail_->count(); ++i)
        if (auto* block = tail_->itemAt(i)->widget()) stagger(block, ++position);
    entrance_->setReady(history_.has_value() || historyError_.has_value() || !in.car);
}

void DiagnosisPage::rebuildAlertList() {
    if (auto* title = recentCard_->findChild<design::QVCardTitle*>())
        title->setNote(QString::fromStdString(alerts_.note()));
    // The chips show the chosen category.
    auto* chipLayout = chips_->layout();
    while (auto* item = chipLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& category : alertCategories()) {
        const std::string id = category.id;
        chipLayout->addWidget(new design::QVChip(
            QString::fromLatin1(category.label), alerts_.category == id, std::nullopt,
            [this, id] {
                alerts_.category = id;
                QMetaObject::invokeMethod(
                    this, [this] { rebuildAlertList(); }, Qt::QueuedConnection);
            },
            chips_));
    }
    while (auto* item = alertList_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    shownAnalyze_ = AIAnalyst::offered(model_);
    const auto shown = alerts_.filtered();
    if (shown.empty()) {
        const auto line = alerts_.emptyLine();
        if (!line) return;
        if (!line->label.empty()) {
            auto* list = new DiagRowList(recentCard_);
            list->setRows({{line->label, line->text, std::nullopt, std::nullopt}});
            alertList_->addWidget(list);
            return;
        }
        auto* status = diagLabel(
            QString::fromStdString(line->text), design::type::kFootnote, QFont::Normal,
            [] { return design::subtitleInk(); }, recentCard_);
        status->setContentsMargins(0, 12, 0, 12);
        alertList_->addWidget(status);
        if (line->retry) {
            auto* retry = new design::GhostButton(QStringLiteral("Retry alerts"), {}, std::nullopt, recentCard_);
            connect(retry, &QAbstractButton::clicked, this, [this] { loadRecentAlerts(false, true); });
            alertList_->addWidget(retry, 0, Qt::AlignLeft);
        }
        return;
    }
    const auto cars = model_.vehicles();
    for (std::size_t i = 0; i < shown.size() && i < RecentAlerts::kShownRows; ++i) {
        const auto& alert = shown[i];
        AlertRowView::Content row;
        row.alert = alert;
        row.snippet = QString::fromStdString(alert.detail.value_or("")).left(kSnippet).toStdString();
        row.ago = formatAgo(alert.ts);
        row.open = alerts_.expanded.count(alert.id) > 0;
        row.first = i == 0;
        if (row.open) row.details = alertDetailRows(alert, cars);
        if (shownAnalyze_) {
            row.analyze = [this, alert] {
                AIAnalyst::of(model_).analyze({alert.id, alert.vin, alert.name.value_or("")}, model_.selectedVIN());
                context_.openPage(QString::fromLatin1(pageid::alerts));
            };
        }
        const std::int64_t id = alert.id;
        alertList_->addWidget(new AlertRowView(
            std::move(row),
            [this, id] {
                alerts_.toggleExpanded(id);
                // The row that was pressed is replaced: rebuild once its event has ended.
                QMetaObject::invokeMethod(
                    this, [this] { rebuildAlertList(); }, Qt::QueuedConnection);
            },
            recentCard_));
    }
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
