#include "app/diagnosis/ThermalCard.h"

#include <QVBoxLayout>

#include "app/diagnosis/DiagRowsCard.h"
#include "app/diagnosis/DiagnosisReadings.h"
#include "app/diagnosis/ThermalLegend.h"
#include "app/diagnosis/ThermalMapView.h"
#include "app/kit/CardTitle.h"
#include "core/fields/ReadingText.h"

namespace qv::app::pages {
namespace {

constexpr int kThermalCardSpacing = 12;
const QString kThermalTitle = QStringLiteral("Thermal map");

}  // namespace

std::optional<ThermalReading> thermalReading(const DiagnosisInputs& in) {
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
    if (!thermal.pack && !anyMotor) return std::nullopt;
    return thermal;
}

ThermalCard::ThermalCard(QWidget* parent) : design::Card(true, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kThermalCardSpacing);
    title_ = new design::QVCardTitle(kThermalTitle, std::nullopt, this);
    column->addWidget(title_);
    map_ = new ThermalMapView(this);
    column->addWidget(map_);
    legend_ = new ThermalLegend(QString(), this);
    column->addWidget(legend_);
    setAccessibleName(kThermalTitle);
}

void ThermalCard::setContent(const DiagnosisInputs& in, const ThermalReading& reading, bool animate) {
    setCardTitle(title_, kThermalTitle,
                 in.streaming() ? QStringLiteral("live from the car") : QStringLiteral("last reported"));
    const auto settings = in.settings;
    map_->setReading(
        reading, [settings](double c) { return fields::formatFieldValue("ModuleTempMax", settings, c); }, animate);
    const bool f = in.fahrenheit();
    legend_->setLimits(QString::fromStdString("pack ok under " + std::string(f ? "95\u00b0" : "35\u00b0") +
                                              ", motors under " + std::string(f ? "158\u00b0" : "70\u00b0")));
}

}  // namespace qv::app::pages
