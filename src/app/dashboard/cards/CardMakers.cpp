#include "app/dashboard/cards/CardMakers.h"

#include <functional>
#include <map>

#include "app/dashboard/QuickControls.h"
#include "app/dashboard/cards/BatteryCard.h"
#include "app/dashboard/cards/ChargingCard.h"
#include "app/dashboard/cards/ClimateCard.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/dashboard/cards/DriveCard.h"
#include "app/dashboard/cards/DrivingNowCard.h"
#include "app/dashboard/cards/EfficiencyCard.h"
#include "app/dashboard/cards/HealthCard.h"
#include "app/dashboard/cards/MediaCard.h"
#include "app/dashboard/cards/PackCard.h"
#include "app/dashboard/cards/RecentChargesCard.h"
#include "app/dashboard/cards/RecentTripsCard.h"
#include "app/dashboard/cards/SoftwareCard.h"
#include "app/dashboard/cards/StatusCards.h"
#include "app/dashboard/cards/TiresCard.h"
#include "app/dashboard/cards/UsageCard.h"
#include "app/dashboard/cards/VehicleCard.h"
#include "app/dashboard/cards/WeatherCard.h"
#include "app/model/AppModel.h"
#include "app/page/RebuildWhenShown.h"
#include "app/services/Units.h"

namespace qv::app::pages {

namespace {

using Maker = std::function<QWidget*(DashCardHub&, QWidget*)>;

// A card that follows the hub's model by itself.
template <typename Card>
Maker following() {
    return [](DashCardHub& hub, QWidget* parent) -> QWidget* { return new Card(hub, parent); };
}

// A card handed its context again on every change of readings or side data.
template <typename Card>
Maker refreshed() {
    return [](DashCardHub& hub, QWidget* parent) -> QWidget* {
        auto* card = new Card(parent);
        auto refresh = [card, &hub] {
            static const SideData noSideData;
            const SideData* side = hub.side();
            const DashCardContext context{hub.model(), side ? *side : noSideData, hub.canSendCommands(),
                                          hub.hooks().send, hub.hooks().openPage};
            card->refresh(context);
        };
        // Out of sight (another page shows), a change waits for the card to show.
        auto* refreshes = RebuildWhenShown::refreshing(card, refresh);
        for (auto signal : {&AppModel::summaryChanged, &AppModel::latestChanged, &AppModel::batteryChanged,
                            &AppModel::drivingChanged, &AppModel::extrasChanged})
            QObject::connect(&hub.model(), signal, refreshes, &RebuildWhenShown::request);
        QObject::connect(&hub, &DashCardHub::sideChanged, refreshes, &RebuildWhenShown::request);
        refresh();
        return card;
    };
}

// A card with controls of its own, handed the dashboard's command hooks.
template <typename Card>
Maker hosted() {
    return [](DashCardHub& hub, QWidget* parent) -> QWidget* {
        DashCardHost host{hub.model(), {}, {}, {}, {}, {}};
        host.canControl = [&hub] { return hub.canSendCommands(); };
        host.send = [&hub](const std::string& command, std::map<std::string, JSONValue> args,
                           const std::string& title) {
            if (hub.hooks().send) hub.hooks().send(command, std::move(args), title);
        };
        host.tempSet = [&hub] { return hub.quick() ? hub.quick()->tempSet() : 21.0; };
        host.commitTemp = [&hub](double celsius) {
            if (hub.hooks().commitCabinTemp) hub.hooks().commitCabinTemp(celsius);
        };
        host.openSettings = [&hub](const QString& anchor) {
            if (hub.hooks().openSettings) hub.hooks().openSettings(anchor);
        };
        host.hub = &hub;
        return new Card(std::move(host), parent);
    };
}

const std::map<std::string_view, Maker>& cardTable() {
    static const std::map<std::string_view, Maker> table{
        {"battery", following<BatteryCard>()},    {"health", following<HealthCard>()},
        {"charging", following<ChargingCard>()},  {"drive", following<DriveCard>()},
        {"driving", following<DrivingNowCard>()}, {"security", following<SecurityCard>()},
        {"status", following<StatusCard>()},      {"tires", following<TiresCard>()},
        {"climate", hosted<ClimateCard>()},       {"pack", refreshed<PackCard>()},
        {"weather", refreshed<WeatherCard>()},    {"software", refreshed<SoftwareCard>()},
        {"media", refreshed<MediaCard>()},        {"efficiency", refreshed<EfficiencyCard>()},
        {"trips", refreshed<RecentTripsCard>()},  {"charging_recent", refreshed<RecentChargesCard>()},
        {"vehicle", refreshed<VehicleCard>()},    {"usage", refreshed<UsageCard>()},
    };
    return table;
}

}  // namespace

UnitChoice unitChoice(const AppModel& model) {
    const Units units(model);
    return {units.distanceUnit() == "km", units.temperatureUnit() == "F"};
}

QWidget* makeDashCard(std::string_view id, DashCardHub& hub, QWidget* parent) {
    const auto found = cardTable().find(id);
    return found == cardTable().end() ? nullptr : found->second(hub, parent);
}

}  // namespace qv::app::pages
