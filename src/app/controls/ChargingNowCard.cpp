#include "app/controls/ChargingNowCard.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/controls/ShownKey.h"
#include "app/kit/ChargeCurrentControl.h"
#include "app/kit/ChargeCurrentModel.h"

namespace qv::app::pages {

ChargingNowCard::ChargingNowCard(const Inputs& inputs, QWidget* parent)
    : ControlsCard(QStringLiteral("Charging now"), parent) {
    auto* card = this;
    card->setObjectName(QStringLiteral("charging-now"));
    auto* control = new design::ChargeCurrentControl(card);
    const Latest* values = inputs.values;
    const auto requested = design::requestedChargeAmps(values);
    double ceiling = std::max(32.0, requested.value_or(0));
    if (const auto max = values->number("ChargeCurrentRequestMax"); max && *max >= 5) ceiling = std::round(*max);
    control->setState(inputs.amps, requested, ceiling, design::kwPerAmp(values));
    connect(control, &design::ChargeCurrentControl::ampsChanged, this, &ChargingNowCard::ampsChanged);
    card->column()->addWidget(control);
}

std::string ChargingNowCard::shown(const Inputs& inputs) {
    const Latest* values = inputs.values;
    ShownKey key;
    key << inputs.amps << design::requestedChargeAmps(values) << values->number("ChargeCurrentRequestMax")
        << design::kwPerAmp(values);
    return key.text();
}

}  // namespace qv::app::pages
