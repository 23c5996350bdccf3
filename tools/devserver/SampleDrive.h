#pragma once
// The sample car that is on a drive (its driving sample says so) keeps
// reporting while the server runs, as a driving car does: every reading gap
// its readings are dated anew, and every open stream hears a fresh reading,
// so that the client never takes the drive for one nobody has heard of
// since. Its drive's start stays where the samples put it, so the drive gets
// longer. The drive switch's own drive replaces it while that switch is on.

#include <optional>
#include <string>

#include "StreamRoutes.h"
#include "core/json/Json.h"

namespace qv::devserver {

class ServerState;

// The VIN of the sample car on a drive; absent when none is, or while the
// drive switch plays its own drive.
std::optional<std::string> sampleDrivingVin(const ServerState& state);

// The moment of the sample drive's newest reading at `nowMs`: the last whole
// reading gap since the server started.
double sampleDriveReadAt(const ServerState& state, double nowMs);

// Moves the stamps of a sample of `vin` that is already dated from the
// server's start to its newest reading, when `vin` is the driving car.
void dateSampleDrive(const ServerState& state, const std::string& vin, Json& sample, double nowMs);

// The reading an open stream sends for the driving car at `nowMs`: its gear,
// speed, heading, charge and place as its driving sample holds them.
std::optional<StreamItem> sampleDriveReading(const ServerState& state, double nowMs);

}  // namespace qv::devserver
