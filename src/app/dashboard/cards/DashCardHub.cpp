#include "app/dashboard/cards/DashCardHub.h"

#include "app/model/AppModel.h"
#include "core/model/Account.h"

namespace qv::app::pages {

DashCardHub::DashCardHub(AppModel& model, QuickControls* quick, Hooks hooks, QObject* parent)
    : QObject(parent), model_(model), quick_(quick), hooks_(std::move(hooks)) {}

const Latest* DashCardHub::latest() const { return model_.latest() ? &*model_.latest() : nullptr; }

const BatteryHealth* DashCardHub::battery() const { return model_.battery() ? &*model_.battery() : nullptr; }

std::optional<Vehicle> DashCardHub::selectedCar() const { return model_.selectedCar(); }

fields::UnitPreferences DashCardHub::units() const {
    static const std::optional<ServerSettings> none;
    return fields::unitPreferences(model_.summary() ? model_.summary()->settings : none);
}

double DashCardHub::nowMs() const { return model_.now() * 1000; }

const SideData* DashCardHub::side() const {
    const auto car = model_.selectedCar();
    return side_ && car && side_->vin == car->vin ? &*side_ : nullptr;
}

void DashCardHub::setSide(const SideData& side) {
    if (side_ == side) return;
    side_ = side;
    emit sideChanged();
}

}  // namespace qv::app::pages
