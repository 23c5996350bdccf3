#include "app/controls/ControlsPage.h"

#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/controls/ArgumentSheet.h"
#include "app/controls/ChargingControlsCard.h"
#include "app/controls/ChargingNowCard.h"
#include "app/controls/ClimateControlsCard.h"
#include "app/controls/CommandCatalogue.h"
#include "app/controls/CommandCatalogueLoad.h"
#include "app/controls/CommandConfirmation.h"
#include "app/controls/CommandHandover.h"
#include "app/controls/CommandListSection.h"
#include "app/controls/CommandRoad.h"
#include "app/controls/ControlTexts.h"
#include "app/controls/ControlValues.h"
#include "app/controls/ControlsAntiMoldCard.h"
#include "app/controls/ControlsBanners.h"
#include "app/controls/ControlsHero.h"
#include "app/controls/ControlsMediaCard.h"
#include "app/controls/QueuedRebuild.h"
#include "app/controls/QuickTileEditor.h"
#include "app/controls/QuickTilesStrip.h"
#include "app/controls/RecentCommandsCard.h"
#include "app/controls/SeatsCard.h"
#include "app/controls/ShownPieces.h"
#include "app/design/Icons.h"
#include "app/design/PageChrome.h"
#include "app/design/PageFrame.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/Tokens.h"
#include "app/kit/ChargeCurrentModel.h"
#include "app/kit/Chips.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/SearchField.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/page/RebuildWhenShown.h"
#include "app/services/CarCommandService.h"
#include "app/services/Units.h"
#include "app/services/commands/CommandRunner.h"
#include "app/services/commands/CommandTexts.h"
#include "app/services/notify/WidgetReload.h"
#include "core/model/Extras.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {

namespace {

constexpr int kPieceGap = 16;

}  // namespace

ControlsPage::ControlsPage(PageContext& context, QWidget* parent)
    : Page(parent),
      model_(context.model),
      requests_(context.requests),
      context_(context),
      category_(kAllControls),
      runner_(context.commands.runner()),
      road_(std::make_unique<CommandRoad>(this, context.model, runner_)),
      catalogueLoad_(std::make_unique<CommandCatalogueLoad>([self = QPointer<ControlsPage>(this)] {
          if (!self) return;
          self->runHandover();
          self->scheduleRebuild();
      })),
      clock_(std::make_unique<TimerDelayClock>(this)) {
    setObjectName(QStringLiteral("controlsPage"));
    ampsDebounce_ = std::make_unique<AmpsDebounce>(
        *clock_, AmpsDebounce::Hooks{[this] { return design::requestedChargeAmps(latest()); },
                                     [this](double value) {
                                         send("set_charging_amps", "Charging current " + wholeNumberText(value) + " A",
                                              {{"charging_amps", JSONValue::number(value)}});
                                     },
                                     [this](double value) {
                                         values_.amps = value;
                                         scheduleRebuild();
                                     }});

    auto* column = new QWidget;
    auto* rows = design::pageColumn(column, design::spacing::kHeroPageInsets);
    rows->setSpacing(kPieceGap);
    rows->addWidget(new design::PageIntro(QStringLiteral("Controls"),
                                          QStringLiteral("Everyday actions and vehicle settings, grouped by purpose."),
                                          design::Icons::icon(QStringLiteral("switch.2"), design::accent()), column));
    top_ = new QVBoxLayout;
    top_->setSpacing(kPieceGap);
    rows->addLayout(top_);

    search_ = new design::SearchField(QStringLiteral("Search controls"), column);
    search_->setObjectName(QStringLiteral("qv.controlsSearch"));
    connect(search_, &design::SearchField::textWritten, this, [this](const QString& text) { setQuery(text); });
    rows->addWidget(search_);

    auto* chipHolder = new QWidget(column);
    auto* chipFlow = new design::FlowLayout(chipHolder, design::FlowSpec{8, 8, design::FlowAlignment::Top});
    for (const std::string& title : categoryTitles()) {
        auto* chip = new design::QVChip(
            QString::fromStdString(title), title == category_, std::nullopt, [this, title] { setCategory(title); },
            chipHolder);
        chip->setObjectName(QString::fromStdString(title));
        chipFlow->addWidget(chip);
        chips_.push_back(chip);
    }
    rows->addWidget(chipHolder);

    bottom_ = new QVBoxLayout;
    bottom_->setSpacing(kPieceGap);
    rows->addLayout(bottom_);
    rows->addStretch(1);
    column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    scroll_ = new design::QuietScrollArea(column, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);

    pieces_ = std::make_unique<ShownPieces>(this, scroll_, search_, std::vector<QVBoxLayout*>{top_, bottom_});
    rebuildQueue_ = new QueuedRebuild(this, [this] { rebuild(); });
    rebuilds_ = new RebuildWhenShown(this, [this] { scheduleRebuild(); });
    for (auto signal : {&AppModel::summaryChanged, &AppModel::eventsChanged, &AppModel::extrasChanged})
        connect(&model_, signal, rebuilds_, &RebuildWhenShown::request);
    connect(&model_, &AppModel::latestChanged, this, [this] {
        values_.read(latest(), ampsDebounce_->pending());
        rebuilds_->request();
    });
    connect(&model_, &AppModel::selectedCarChanged, this, &ControlsPage::carChanged);
    // Controls that send stay disabled while a command of the car runs, from here or elsewhere.
    connect(&runner_, &commands::CommandRunner::busyChanged, rebuilds_, &RebuildWhenShown::request);
    carChanged();
}

ControlsPage::~ControlsPage() = default;

// ---- state -------------------------------------------------------------------------

commands::CommandAccess ControlsPage::access() const {
    static thread_local std::optional<Vehicle> car;
    car = model_.selectedCar();
    return {model_.summary() ? &*model_.summary() : nullptr, car ? &*car : nullptr, model_.isAdmin(), model_.isDemo()};
}

const Latest* ControlsPage::latest() const { return model_.latest() ? &*model_.latest() : nullptr; }

bool ControlsPage::fahrenheit() const { return Units(model_).temperatureUnit() == "F"; }

bool ControlsPage::searching() const { return !normalizedQuery(query_).empty(); }

void ControlsPage::showEvent(QShowEvent* event) {
    Page::showEvent(event);
    if (catalogue().empty()) loadCatalogue();
}

void ControlsPage::carChanged() {
    const auto car = model_.selectedCar();
    values_.forCar(car ? std::optional(car->vin) : std::nullopt);
    loadCatalogue();
    syncFromLive();
    scheduleRebuild();
}

const std::vector<CommandSpec>& ControlsPage::catalogue() const { return catalogueLoad_->catalogue(); }

bool ControlsPage::catalogueLoaded() const { return catalogueLoad_->loaded(); }

void ControlsPage::loadCatalogue(std::function<void()> done) { catalogueLoad_->load(std::move(done)); }

void ControlsPage::takeCatalogue(std::vector<CommandSpec> catalogue) {
    catalogueLoad_->take(std::move(catalogue));
    runHandover();
    rebuild();
}

void ControlsPage::syncFromLive() { values_.fill(latest(), ampsDebounce_->pending()); }

void ControlsPage::reload(std::function<void()> done) {
    QPointer<ControlsPage> self(this);
    model_.refresh(0, [self, done] {
        if (!self) {
            if (done) done();
            return;
        }
        self->loadCatalogue([self, done] {
            if (self) {
                self->syncFromLive();
                self->scheduleRebuild();
            }
            if (done) done();
        });
    });
}

void ControlsPage::setQuery(const QString& query) {
    query_ = query.toStdString();
    if (!query_.empty()) category_ = std::string(kAllControls);
    if (search_->text() != query) search_->setText(query);
    scheduleRebuild();
}

void ControlsPage::setCategory(const std::string& category) {
    category_ = category;
    scheduleRebuild();
}

void ControlsPage::showNote(const std::string& text, bool isError) { showControlsNote(model_, text, isError); }

// ---- the road ----------------------------------------------------------------------

void ControlsPage::send(const std::string& name, const std::string& label, std::map<std::string, JSONValue> args) {
    road_->send(name, label, std::move(args));
}

bool ControlsPage::busy() const { return road_->busy(); }

void ControlsPage::run(const CommandSpec& spec, std::map<std::string, JSONValue> args, commands::CommandOrigin origin,
                       bool delay) {
    road_->run(spec, std::move(args), origin, delay);
}

design::AlertSheet* ControlsPage::confirmation() const { return road_->confirmation(); }

void ControlsPage::setConfirmDelayMs(int ms) { road_->setConfirmDelayMs(ms); }

void ControlsPage::openArgumentSheet(const CommandSpec& spec, commands::CommandOrigin origin) {
    QPointer<ControlsPage> self(this);
    sheet_ = presentArgumentSheet(
        this, spec, startValues(spec, latest(), fahrenheit()), fahrenheit(),
        [self, spec, origin](const ArgumentValues& values) {
            if (!self) return;
            const auto args = argumentsToSend(spec, values, self->latest(), self->fahrenheit());
            if (!args)
                return self->showNote(commands::failedText(commandLabel(spec), std::string(kLocationUnknown)), true);
            self->run(spec, *args, origin, true);
        });
}

void ControlsPage::openCommand(const CommandSpec& spec) {
    if (!visibleArguments(spec).empty()) return openArgumentSheet(spec, commands::CommandOrigin::page);
    const auto args = hiddenArguments(spec, latest());
    if (!args) return showNote(commands::failedText(commandLabel(spec), std::string(kLocationUnknown)), true);
    run(spec, *args, commands::CommandOrigin::page, false);
}

void ControlsPage::tapTile(const QuickAction& tile) {
    if (busy()) return;
    const TileTap tap = pages::tapTile(tile, catalogue());
    switch (tap.kind) {
        case TileTap::Kind::stopAntiMold:
            return runAntiMold(true);
        case TileTap::Kind::askAntiMold: {
            QPointer<ControlsPage> self(this);
            return askToRunAntiMold(this, [self] {
                if (self) self->runAntiMold(false);
            });
        }
        case TileTap::Kind::confirm:
            return road_->askToConfirm(tile.command, tap.label, tile.args, commands::CommandOrigin::page);
        case TileTap::Kind::send:
            return send(tile.command, tap.label, tile.args);
    }
}

void ControlsPage::runAntiMold(bool stop) { road_->runAntiMold(stop); }

void ControlsPage::commitAmps(double value) { ampsDebounce_->commit(value); }

// ---- hand-over -----------------------------------------------------------------------

void ControlsPage::accept(const PageRequest& request) {
    if (request.kind != PageRequestKind::command) return;
    handover_ = request;
    requests_.forget(pageid::controls, PageRequestKind::command);
    runHandover();
}

void ControlsPage::runHandover() {
    if (!handover_ || !catalogueLoaded()) return;
    const PageRequest request = *handover_;
    handover_.reset();
    const commands::CommandOrigin origin =
        request.source == CommandSource::search ? commands::CommandOrigin::search : commands::CommandOrigin::link;
    const std::optional<std::string> text =
        request.argument ? std::optional(request.argument->toStdString()) : std::nullopt;
    const HandoverPlan plan =
        planHandover(catalogue(), request.text.toStdString(), text, access(), latest(), quickActions(tileInputs()));
    if (plan.step == HandoverPlan::Step::drop) return;
    setQuery({});
    switch (plan.step) {
        case HandoverPlan::Step::refuse:
            return showNote(plan.toast, true);
        case HandoverPlan::Step::openSheet: {
            QPointer<ControlsPage> self(this);
            QTimer::singleShot(std::max(0, road_->confirmDelayMs()), this, [self, spec = plan.spec, origin] {
                if (self) self->openArgumentSheet(spec, origin);
            });
            return;
        }
        case HandoverPlan::Step::confirm: {
            CommandSpec named = plan.spec;
            named.label = plan.label;
            return run(named, plan.args, origin, true);
        }
        case HandoverPlan::Step::drop:
            return;
    }
}

void ControlsPage::openTileEditor() {
    QPointer<ControlsPage> self(this);
    openQuickTileEditor(this, quickActions(tileInputs()), [self] {
        if (!self) return;
        // The controls widget reads the same order.
        emit self->widgetsReloadRequested(
            {QStringLiteral("com.quorvel.controls"), QStringLiteral("com.quorvel.battery")});
        self->scheduleRebuild();
    });
}

// ---- building -----------------------------------------------------------------------

void ControlsPage::scheduleRebuild() { rebuildQueue_->schedule(); }

bool ControlsPage::rebuildQueued() const { return rebuildQueue_->queued(); }

QStringList ControlsPage::pieces() const { return pieces_->names(); }

void ControlsPage::rebuild() {
    rebuildQueue_->ran();
    rebuilds_->rebuilt();
    for (design::QVChip* chip : chips_)
        if (const bool on = chip->objectName().toStdString() == category_; chip->on() != on) chip->setOn(on);

    const bool permitted = commands::mayCommand(access());
    const bool search = searching();
    const auto car = model_.selectedCar();
    const bool all = category_ == kAllControls;
    if (car && hero_) hero_->refresh(fahrenheit());

    // The pieces in page order, each with what it shows; the hero always
    // stays (its photo loads once per car).
    std::vector<ShownPieces::Wanted> wanted;
    const auto want = [&](QVBoxLayout* column, const char* name, std::string shown, QWidget* (ControlsPage::*build)()) {
        wanted.push_back(
            {column, QString::fromLatin1(name), std::move(shown), [this, build] { return (this->*build)(); }});
    };
    if (const std::string banners = ControlsBanners::shown(bannersInputs()); !banners.empty())
        want(top_, "banners", banners, &ControlsPage::buildBanners);
    if (car) want(top_, "hero", {}, &ControlsPage::heroSection);
    if (!search && permitted && design::canAdjustChargeAmps(latest(), latest() && latest()->isCharging()))
        want(top_, "charging-now", ChargingNowCard::shown({latest(), values_.amps}), &ControlsPage::buildChargingNow);
    if (!search && permitted)
        want(top_, "tiles", QuickTilesStrip::shown({shownTiles(), busy()}), &ControlsPage::buildTiles);
    if (!search && permitted && car && car->antimold)
        want(top_, "antimold", ControlsAntiMoldCard::shown(antiMoldInputs()), &ControlsPage::buildAntiMold);
    if (!search && permitted && (all || category_ == "Climate")) {
        want(bottom_, "climate", ClimateControlsCard::shown(climateInputs()), &ControlsPage::buildClimate);
        want(bottom_, "seats", SeatsCard::shown(seatsInputs()), &ControlsPage::buildSeats);
    }
    if (!search && permitted && (all || category_ == "Charging"))
        want(bottom_, "charging", ChargingControlsCard::shown(chargingInputs()), &ControlsPage::buildCharging);
    if (!search && mediaAvailable(latest()) && (all || category_ == "Media"))
        want(bottom_, "media", ControlsMediaCard::shown(mediaInputs()), &ControlsPage::buildMedia);
    want(bottom_, "commands", CommandListSection::shown(commandListInputs()), &ControlsPage::buildCommandList);
    want(bottom_, "recent", RecentCommandsCard::shown(model_.events(), catalogue(), catalogueLoad_->generation()),
         &ControlsPage::buildRecent);
    pieces_->show(wanted, heroChrome_, car.has_value());
}

// ---- what each piece shows -----------------------------------------------------------

ControlsBanners::Inputs ControlsPage::bannersInputs() const {
    const auto& extras = model_.extras();
    const bool unpaired = extras && extras->fleet_status && extras->fleet_status->data &&
                          extras->fleet_status->data->key_paired == std::optional<bool>(false);
    return {access(), unpaired, model_.summary() ? model_.summary()->virtualKeyDomain(std::nullopt) : std::string()};
}

TileInputs ControlsPage::tileInputs() const {
    const auto car = model_.selectedCar();
    const AntiMoldSummary* antimold = car && car->antimold ? &*car->antimold : nullptr;
    return {latest(), antimold, runningMinutes(antimold, model_.now()), fahrenheit()};
}

std::vector<QuickAction> ControlsPage::shownTiles() const {
    return visibleTiles(quickActions(tileInputs()), parseQuickOrder(prefs::get(prefs::quickTileOrder)));
}

QWidget* ControlsPage::buildBanners() {
    auto* banners = new ControlsBanners(bannersInputs());
    connect(banners, &ControlsBanners::teslaSettingsRequested, this, [this] { context_.openSettings(anchor::tesla); });
    return banners;
}

QWidget* ControlsPage::heroSection() {
    if (!heroChrome_) {
        heroChrome_ = new design::SpaceHeroChrome;
        heroChrome_->setObjectName(QStringLiteral("hero"));
        auto* frame = new QVBoxLayout(heroChrome_);
        frame->setContentsMargins(0, 0, 0, 0);
        hero_ = new ControlsHero(model_, fahrenheit(), heroChrome_);
        frame->addWidget(hero_);
    } else {
        hero_->refresh(fahrenheit());
    }
    return heroChrome_;
}

QWidget* ControlsPage::buildChargingNow() {
    auto* card = new ChargingNowCard({latest(), values_.amps});
    connect(card, &ChargingNowCard::ampsChanged, this, [this](double value) {
        values_.amps = value;
        commitAmps(value);
    });
    return card;
}

QWidget* ControlsPage::buildTiles() {
    auto* strip = new QuickTilesStrip({shownTiles(), busy()});
    connect(strip, &QuickTilesStrip::editRequested, this, &ControlsPage::openTileEditor);
    // A tile kept across readings taps what the tile with its id is now.
    connect(strip, &QuickTilesStrip::tileTapped, this, [this](const QuickAction& tile) {
        for (const QuickAction& now : shownTiles())
            if (now.id == tile.id) return tapTile(now);
        tapTile(tile);
    });
    return strip;
}

QWidget* ControlsPage::buildAntiMold() {
    auto* card = new ControlsAntiMoldCard(antiMoldInputs());
    connect(card, &ControlsAntiMoldCard::runOrStopTapped, this, [this](bool running) {
        QuickAction tile;
        tile.id = "antimold";
        tile.on = running;
        tapTile(tile);
    });
    connect(card, &ControlsAntiMoldCard::settingsRequested, this, [this] { context_.openSettings(anchor::antiMold); });
    return card;
}

ControlsAntiMoldCard::Inputs ControlsPage::antiMoldInputs() const {
    const auto car = model_.selectedCar();
    std::optional<AntiMoldSummary> summary = car ? car->antimold : std::nullopt;
    const auto minutes = runningMinutes(summary ? &*summary : nullptr, model_.now());
    return {std::move(summary), minutes, busy()};
}

QWidget* ControlsPage::buildClimate() {
    auto* card = new ClimateControlsCard(climateInputs());
    connect(card, &ClimateControlsCard::cabinStepped, this, &ControlsPage::stepCabin);
    return card;
}

ClimateControlsCard::Inputs ControlsPage::climateInputs() const {
    return {latest() && latest()->boolean("ClimateOn") == std::optional<bool>(true), values_.temp, fahrenheit()};
}

void ControlsPage::stepCabin(double delta, bool f) {
    values_.stepCabin(delta, f);
    const std::string label = "Cabin " + cabinStepper(values_.temp, f).label;
    send("set_temps", label,
         {{"driver_temp", JSONValue::number(values_.temp)}, {"passenger_temp", JSONValue::number(values_.temp)}});
    scheduleRebuild();
}

QWidget* ControlsPage::buildSeats() {
    if (seatMode_.empty()) seatMode_ = ventilationAvailable(latest()) ? "vent" : "heat";
    auto* card = new SeatsCard(seatsInputs());
    connect(card, &SeatsCard::seatModeChosen, this, [this](const std::string& mode) {
        seatMode_ = mode;
        scheduleRebuild();
    });
    connect(card, &SeatsCard::sendRequested, this,
            [this](const std::string& command, const std::string& label, std::map<std::string, JSONValue> args) {
                send(command, label, std::move(args));
            });
    return card;
}

SeatsCard::Inputs ControlsPage::seatsInputs() const {
    return {latest(), seatMode_, commands::mayCommand(access()) && !busy()};
}

QWidget* ControlsPage::buildCharging() {
    auto* card = new ChargingControlsCard(chargingInputs());
    connect(card, &ChargingControlsCard::limitCommitted, this, [this](double limit) {
        values_.chargeLimit = limit;
        send("set_charge_limit", "Charge limit " + wholeNumberText(limit) + "%",
             {{"percent", JSONValue::number(limit)}});
    });
    connect(card, &ChargingControlsCard::ampsStepped, this, &ControlsPage::stepAmps);
    return card;
}

ChargingControlsCard::Inputs ControlsPage::chargingInputs() const {
    return {values_.chargeLimit, values_.amps, latest() ? latest()->number("BatteryLevel") : std::nullopt};
}

void ControlsPage::stepAmps(double delta) {
    values_.stepAmps(delta);
    send("set_charging_amps", wholeNumberText(values_.amps) + " A",
         {{"charging_amps", JSONValue::number(values_.amps)}});
    scheduleRebuild();
}

QWidget* ControlsPage::buildMedia() {
    auto* card = new ControlsMediaCard(mediaInputs());
    card->setObjectName(QStringLiteral("media"));
    connect(card, &ControlsMediaCard::sendRequested, this,
            [this](const std::string& command, const std::string& label, std::map<std::string, JSONValue> args) {
                send(command, label, std::move(args));
            });
    connect(card, &ControlsMediaCard::volumeMoved, this, [this](double volume) { values_.volume = volume; });
    return card;
}

ControlsMediaCard::Inputs ControlsPage::mediaInputs() const {
    return {latest(), commands::mayCommand(access()), busy(), values_.volume};
}

QWidget* ControlsPage::buildCommandList() {
    auto* list = new CommandListSection(commandListInputs());
    list->setObjectName(QStringLiteral("commands"));
    connect(list, &CommandListSection::commandOpened, this, [this](const CommandSpec& spec) { openCommand(spec); });
    return list;
}

CommandListSection::Inputs ControlsPage::commandListInputs() const {
    return {catalogue(),      catalogueLoad_->generation(),   category_,    query_, latest(),
            access().summary, commands::mayCommand(access()), fahrenheit(), busy()};
}

QWidget* ControlsPage::buildRecent() {
    auto* card = new RecentCommandsCard(model_.events(), catalogue());
    card->setObjectName(QStringLiteral("recent"));
    return card;
}

void registerControlsPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::controls;
    entry.title = QStringLiteral("Controls");
    entry.symbol = QStringLiteral("av.remote");
    entry.section = PageSection::main;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_3);
    entry.accepts = {PageRequestKind::command};  // a command to prepare
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* {
        auto* page = new ControlsPage(context, parent);
        // The desktop widgets draw the same tiles: a saved order reloads them.
        QObject::connect(page, &ControlsPage::widgetsReloadRequested, page,
                         [](const QStringList&) { notify::requestWidgetReload(); });
        return page;
    };
    entry.refresh =
        refreshOf<ControlsPage>([](ControlsPage& page, RefreshCommand::Done done) { page.reload(std::move(done)); });
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
