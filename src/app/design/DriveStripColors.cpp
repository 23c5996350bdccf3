#include "app/design/DriveStripColors.h"

namespace qv::design::strip {

Color backgroundTop(bool space) { return hexColor(space ? "#112a3d" : "#1c2129"); }
Color backgroundBottom(bool space) { return hexColor(space ? "#182240" : "#13171d"); }
Color liveDot() { return hexColor("#3ee58a"); }
Color delayInk() { return hexColor("#ffc861"); }
Color brakeChip() { return hexColor("#ff5d5d"); }
Color hotChip() { return hexColor("#ffb347"); }
Color hotChipInk() { return hexColor("#3a2400"); }
Color heaterChip() { return hexColor("#ff8a3d"); }
Color hvacChip() { return hexColor("#78c8ff", 0.35); }
Color brakeFlashStart(double opacity) { return hexColor("#ff2a1f", opacity); }
Color brakeFlashEnd() { return hexColor("#d21207"); }

}  // namespace qv::design::strip
