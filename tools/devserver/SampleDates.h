#pragma once
// The sample answers' time stamps, moved as if the samples had been read when
// the server started: the newest stamp becomes the start and the others keep
// their distance from it, so that the sample cars read live at first and then
// age as cars left alone do, and the car list and the car's own readings name
// the same moment.

#include "core/json/Json.h"

namespace qv::devserver {

void dateFromStart(Json& sample, double startedMs);

// Moves every stamp of a dated sample by `shiftMs`, but for a drive's
// `startedAt`: newer readings of the same drive.
void moveReadings(Json& sample, double shiftMs);

}  // namespace qv::devserver
