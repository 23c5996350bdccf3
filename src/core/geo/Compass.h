#pragma once
// The eight-point compass name of a heading, for every place that shows one.

#include <string>

namespace qv::geo {

// "N", "NE", … "NW" for a heading in degrees clockwise from north. Any finite
// heading wraps round the circle (-45 is NW, 360 is N); a non-finite one is N.
std::string compassPoint(double heading);

}  // namespace qv::geo
