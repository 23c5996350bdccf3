#include "app/controls/ClimateControlsCard.h"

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
    card->addStepper({QStringLiteral("Cabin temperature"), QStringLiteral("qv.cabin"),
                      QString::fromStdString(stepper.label), stepper.shown > stepper.lowest,
                      stepper.shown < stepper.highest,
                      [this, f, by = stepper.step](int direction) { emit cabinStepped(direction * by, f); }});
}

std::string ClimateControlsCard::shown(const Inputs& inputs) {
    ShownKey key;
    key << inputs.climateOn << inputs.temperature << inputs.fahrenheit;
    return key.text();
}

}  // namespace qv::app::pages
