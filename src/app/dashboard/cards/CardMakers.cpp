#include "app/dashboard/cards/CardMakers.h"

#include <array>
#include <utility>

#include "app/dashboard/cards/EfficiencyCard.h"
#include "app/dashboard/cards/MediaCard.h"
#include "app/dashboard/cards/PackCard.h"
#include "app/dashboard/cards/RecentChargesCard.h"
#include "app/dashboard/cards/RecentTripsCard.h"
#include "app/dashboard/cards/SoftwareCard.h"
#include "app/dashboard/cards/UsageCard.h"
#include "app/dashboard/cards/VehicleCard.h"
#include "app/dashboard/cards/WeatherCard.h"
#include "app/model/AppModel.h"
#include "app/services/Units.h"

namespace qv::app::pages {

namespace {

using Maker = DashCard* (*)(QWidget*);

template <typename Card>
DashCard* make(QWidget* parent) {
    return new Card(parent);
}

constexpr std::array<std::pair<std::string_view, Maker>, 9> kMakers{{
    {"pack", &make<PackCard>},
    {"weather", &make<WeatherCard>},
    {"software", &make<SoftwareCard>},
    {"media", &make<MediaCard>},
    {"efficiency", &make<EfficiencyCard>},
    {"trips", &make<RecentTripsCard>},
    {"charging_recent", &make<RecentChargesCard>},
    {"vehicle", &make<VehicleCard>},
    {"usage", &make<UsageCard>},
}};

}  // namespace

UnitChoice unitChoice(const AppModel& model) {
    const Units units(model);
    return {units.distanceUnit() == "km", units.temperatureUnit() == "F"};
}

DashCard* makeDashCard(std::string_view id, const DashCardContext& context, QWidget* parent) {
    for (const auto& [cardId, maker] : kMakers)
        if (cardId == id) {
            DashCard* card = maker(parent);
            card->refresh(context);
            return card;
        }
    return nullptr;
}

}  // namespace qv::app::pages
