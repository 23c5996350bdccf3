#pragma once
// The "Tyres" card: the four pressures on the car against the axles' cold
// reference, and the advice to compare them cold when one is off.

#include <optional>
#include <vector>

#include "app/design/CardStyle.h"
#include "app/diagnosis/DiagnosisInputs.h"
#include "app/kit/TyreReadings.h"

namespace qv::design {
class QVCardTitle;
class StyledLabel;
class TyreMap;
}  // namespace qv::design

namespace qv::app::pages {

class TyresCard : public design::Card {
    Q_OBJECT
public:
    explicit TyresCard(QWidget* parent = nullptr);
    void setContent(const DiagnosisInputs& in, const std::vector<design::TyreReading>& tyres);
    design::TyreMap* map() const { return map_; }

private:
    design::QVCardTitle* title_;
    design::TyreMap* map_;
    design::StyledLabel* advice_;
    // What the map was last given: its pressures are set again only when one of them changed.
    struct Shown {
        std::vector<design::TyreReading> tyres;
        std::optional<ServerSettings> settings;
        bool largeText = false;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

}  // namespace qv::app::pages
