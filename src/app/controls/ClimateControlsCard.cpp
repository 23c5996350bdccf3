#include "app/controls/ClimateControlsCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/controls/ControlTexts.h"
#include "app/controls/ShownKey.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
}  // namespace

ClimateControlsCard::ClimateControlsCard(const Inputs& inputs, QWidget* parent)
    : ControlsCard(QStringLiteral("Climate"), parent) {
    auto* card = this;
    card->setObjectName(QStringLiteral("climate"));
    if (inputs.climateOn)
        card->column()->addWidget(textLabel(
            QStringLiteral("Air is flowing"), type::kFootnote, QFont::Medium, [] { return design::accent(); }, card));
    const bool f = inputs.fahrenheit;
    const TempStepper stepper = cabinStepper(inputs.temperature, f);
    auto* row = new QHBoxLayout;
    row->addWidget(textLabel(
                       QStringLiteral("Cabin temperature"), type::kFootnote, QFont::Normal,
                       [] { return design::idleGrey(); }, card),
                   1);
    auto* less = new RoundSymbolButton(QStringLiteral("minus"), 34, 12, card);
    auto* more = new RoundSymbolButton(QStringLiteral("plus"), 34, 12, card);
    less->setObjectName(QStringLiteral("qv.cabinLess"));
    more->setObjectName(QStringLiteral("qv.cabinMore"));
    less->setEnabled(stepper.shown > stepper.lowest);
    more->setEnabled(stepper.shown < stepper.highest);
    const auto step = [this, f](double delta) { emit cabinStepped(delta, f); };
    connect(less, &QAbstractButton::clicked, this, [step, stepper] { step(-stepper.step); });
    connect(more, &QAbstractButton::clicked, this, [step, stepper] { step(stepper.step); });
    row->addWidget(less);
    row->addWidget(textLabel(
        QString::fromStdString(stepper.label), type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); },
        card));
    row->addWidget(more);
    card->column()->addLayout(row);
}

std::string ClimateControlsCard::shown(const Inputs& inputs) {
    ShownKey key;
    key << inputs.climateOn << inputs.temperature << inputs.fahrenheit;
    return key.text();
}

}  // namespace qv::app::pages
