#include "app/dashboard/cards/CardMakers.h"

#include <functional>
#include <map>

#include "app/dashboard/cards/BatteryCard.h"
#include "app/dashboard/cards/ChargingCard.h"
#include "app/dashboard/cards/DriveCard.h"
#include "app/dashboard/cards/HealthCard.h"
#include "app/dashboard/cards/StatusCards.h"
#include "app/dashboard/cards/TiresCard.h"

namespace qv::app::pages {

namespace {

using Maker = std::function<QWidget*(DashCardHub&, QWidget*)>;

template <typename Card>
Maker maker() {
    return [](DashCardHub& hub, QWidget* parent) -> QWidget* { return new Card(hub, parent); };
}

const std::map<std::string_view, Maker>& cardTable() {
    static const std::map<std::string_view, Maker> table{
        {"battery", maker<BatteryCard>()}, {"health", maker<HealthCard>()},     {"charging", maker<ChargingCard>()},
        {"drive", maker<DriveCard>()},     {"security", maker<SecurityCard>()}, {"status", maker<StatusCard>()},
        {"tires", maker<TiresCard>()},
    };
    return table;
}

}  // namespace

QWidget* makeDashCard(std::string_view id, DashCardHub& hub, QWidget* parent) {
    const auto found = cardTable().find(id);
    return found == cardTable().end() ? nullptr : found->second(hub, parent);
}

}  // namespace qv::app::pages
