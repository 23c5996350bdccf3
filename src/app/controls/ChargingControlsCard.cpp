#include "app/controls/ChargingControlsCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/controls/ControlTexts.h"
#include "app/controls/ShownKey.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/ChargeLimitBar.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
}  // namespace

ChargingControlsCard::ChargingControlsCard(const Inputs& inputs, QWidget* parent)
    : ControlsCard(QStringLiteral("Charging"), parent) {
    auto* card = this;
    card->setObjectName(QStringLiteral("charging"));
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(
        textLabel(
            QStringLiteral("Charge limit"), type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, card),
        1);
    limitRow->addWidget(textLabel(
        QString::fromStdString(wholeNumberText(inputs.chargeLimit) + "%"), type::kFootnote, QFont::Bold,
        [] { return design::titleInk(); }, card));
    card->column()->addLayout(limitRow);
    auto* bar = new design::ChargeLimitBar(card);
    bar->setObjectName(QStringLiteral("qv.chargeLimit"));
    bar->setStep(1);
    if (const auto level = inputs.batteryLevel) bar->setLevel(*level);
    bar->setLimit(inputs.chargeLimit);
    connect(bar, &design::ChargeLimitBar::limitCommitted, this, [this](double limit) { emit limitCommitted(limit); });
    card->column()->addWidget(bar);
    card->addStepper({QStringLiteral("Charging amps"), QStringLiteral("qv.amps"),
                      QString::fromStdString(wholeNumberText(inputs.amps) + " A"), inputs.amps > 5, inputs.amps < 48,
                      [this](int direction) { emit ampsStepped(direction); }});
}

std::string ChargingControlsCard::shown(const Inputs& inputs) {
    ShownKey key;
    key << inputs.chargeLimit << inputs.amps << inputs.batteryLevel;
    return key.text();
}

}  // namespace qv::app::pages
