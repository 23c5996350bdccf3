#pragma once
// The order of the drives a member picks a route from: newest first, as the
// drive list reads. The drives come flattened from the list's entries, where
// a merged trip gives its legs oldest first; listed as they come, a trip's
// legs would read upwards in the middle of a list that reads downwards.

#include <vector>

#include "core/model/Drive.h"

namespace qv::app {

// By start, newest first; drives without a start last; equal starts keep
// the order they came in.
std::vector<Drive> driveChoiceOrder(std::vector<Drive> drives);

}  // namespace qv::app
