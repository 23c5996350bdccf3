#include "app/design/PowerReadoutColors.h"

namespace qv::design::power {

Color regenOnAccent(double opacity) { return hexColor("#4be38a", opacity); }
Color regenFigureOnAccent() { return hexColor("#7dffb0"); }
Color drawEndOnAccent() { return hexColor("#ffd166"); }
Color spaceRegenStart() { return hexColor("#6cdda8"); }
Color spaceDrawEnd() { return hexColor("#a1b3ff"); }

}  // namespace qv::design::power
