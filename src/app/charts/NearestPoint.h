#pragma once
// The point a cursor marks: the one whose time is nearest to the cursor's,
// among the points that have a value. Equal distances keep the earlier point
// in the list, so a cursor halfway between two points marks the first one; a
// cursor outside the points' span marks the first or the last.

#include <cstddef>
#include <optional>

#include "app/charts/SeriesData.h"

namespace qv::design::charts {

// Walks the list (any order).
std::optional<std::size_t> nearestIndexByWalk(const SeriesData& data, double cursor);
// The same answer for a time-ordered list, by halving: what a scrub over a
// hundred thousand points asks on every pointer move.
std::optional<std::size_t> nearestIndex(const SeriesData& data, double cursor, bool timeOrdered);

}  // namespace qv::design::charts
