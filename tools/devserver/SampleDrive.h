#pragma once
// The sample car that is on a drive (its driving sample says so) keeps
// reporting while the server runs, as a driving car does: every reading gap
// its readings are dated anew, and every open stream hears a fresh reading,
// so that the client never takes the drive for one nobody has heard of
// since. Its figures are those of its journey at that moment
// (SampleJourney.h): it moves along its route at its speed, arrives, parks
// and drives on, and its car list entry, latest readings, driving record and
// stream all tell the same moment. The drive switch only makes it report
// more often.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "StreamRoutes.h"
#include "core/json/Json.h"

namespace qv::devserver {

class ServerState;

// The VIN of the sample car on a drive; absent when none is.
std::optional<std::string> sampleDrivingVin(const ServerState& state);

// The moment of the sample drive's newest reading at `nowMs`: the last whole
// reading gap since the server started.
double sampleDriveReadAt(const ServerState& state, double nowMs);

// Which answer a sample is.
enum class SampleShape { drivingRecord, latest, carListEntry, batteryReport };

// Moves a sample of `vin` that is already dated from the server's start to
// its newest reading and puts the journey's figures of that moment in it,
// when `vin` is the driving car.
void followSampleDrive(const ServerState& state, const std::string& vin, Json& sample, SampleShape shape, double nowMs);

// The drives listed for `vin` (every car when absent) that started within
// [from, to], newest first: the drive log's and, when the log runs up to now
// (`--drive-year`), the driving car's drives of its journey up to `nowMs`
// (the one under way among them), as a server lists a drive from the moment
// the car leaves Park.
std::vector<Json> listedDrives(const ServerState& state, const std::optional<std::string>& vin, double from, double to,
                               double nowMs);

// A drive of the driving car's journey by its id, as the log lists it.
std::optional<Json> journeyDrive(const ServerState& state, std::int64_t id, double nowMs);

// The reading an open stream sends for the driving car at `nowMs`: its gear,
// speed, power, pack, heading, charge and place as of its last report, the
// same reading "latest" and "driving" answer then. The car reports every
// `gap` since the server started.
std::optional<StreamItem> sampleDriveReading(const ServerState& state, double nowMs, std::chrono::milliseconds gap);

}  // namespace qv::devserver
