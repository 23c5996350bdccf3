#pragma once
// The charge curve chart's words: its caption, its spoken summary, the point
// nearest the pointer and the readout of a point.

#include <optional>
#include <string>

#include "app/services/ChargeCurve.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {

// "charge power · peak 11.2 kW · avg 9 kW", or "charge power" without both.
std::string chargePowerCaption(const ChargeCurve& curve);
// "peak 11 kilowatts, average 9.5 kilowatts, battery 21 to 80 percent".
std::string chargeSpokenSummary(const ChargeCurve& curve);
// The point closest in time; the earlier one on a tie.
std::optional<ChargeCurvePoint> nearestCurvePoint(const ChargeCurve& curve, double timeMs);
// "9:41 AM · 11.2 kW · 64%" with the parts the point has.
std::string chargeReadoutText(const ChargeCurvePoint& point, const FormatContext& context = {});
// "11 kW": the top of the power scale without its headroom.
std::string chargeScaleTopText(const ChargeCurve& curve);

}  // namespace qv::app::pages
