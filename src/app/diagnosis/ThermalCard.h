#pragma once
// The "Thermal map" card: the map of the pack's and motors' temperatures and
// its legend, from the car's live values.

#include "app/design/CardStyle.h"
#include "app/diagnosis/DiagnosisInputs.h"
#include "app/diagnosis/ThermalReading.h"

namespace qv::design {
class QVCardTitle;
}

namespace qv::app::pages {

class ThermalLegend;
class ThermalMapView;

// The map's figures of the live values; nothing to map: no pack and no motor figure.
std::optional<ThermalReading> thermalReading(const DiagnosisInputs& in);

class ThermalCard : public design::Card {
    Q_OBJECT
public:
    explicit ThermalCard(QWidget* parent = nullptr);
    // With `animate`, changed figures count from the shown ones.
    void setContent(const DiagnosisInputs& in, const ThermalReading& reading, bool animate);
    ThermalMapView* map() const { return map_; }

private:
    design::QVCardTitle* title_;
    ThermalMapView* map_;
    ThermalLegend* legend_;
};

}  // namespace qv::app::pages
