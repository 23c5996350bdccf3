#pragma once
// When a reading of a live car is too old to stand for what the car does
// now. The live stream fails a connection that hears nothing, keep-alive
// comments included, for its keep-alive time; a car whose last reading is
// older than that has been silent longer than a live connection may be, so
// a drive it still reports is over, whatever the answer that carried it says.
// Every reader of the live state (the dashboard, the map, the widgets, the
// spoken answers) asks this one rule.

#include <optional>

#include "core/http/KeepAlive.h"

namespace qv {

// True when `lastReadingMs` (ms since 1970) lies more than the keep-alive
// before `nowMs`. An absent time, one not above 0 or one that is not a
// number says nothing about the car: not stale.
bool readingOutlivedKeepAlive(std::optional<double> lastReadingMs, double nowMs);

// The first whole millisecond (since 1970) at which a reading taken at
// `lastReadingMs` has outlived the keep-alive: where a clock that re-checks
// the rule is set. Absent for a time that says nothing about the car.
std::optional<double> keepAliveOutlivedAt(std::optional<double> lastReadingMs);

}  // namespace qv
