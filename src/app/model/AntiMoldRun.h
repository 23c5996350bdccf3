#pragma once
// How long an Anti Mold run lasts, as the controls card and the dashboard's
// climate card both say it: "15 min"; "under 1 min" for a run set shorter
// than a minute (which a cut to whole minutes would call "0 min"); the
// server's default of 5 min when the length is missing or not a number of
// minutes at all.

#include <optional>
#include <string>

namespace qv::app {

std::string antiMoldRunLength(std::optional<double> minutes);

}  // namespace qv::app
