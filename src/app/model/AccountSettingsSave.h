#pragma once
// Saving a settings patch with what it means on this side: in the read-only
// demo a patch of unit choices only is kept here ("demoUnits") instead of
// posted, and a change of units empties the answers cached in the old ones.

#include <map>
#include <string>

#include "core/model/Lenient.h"
#include "core/model/RecordDeclarations.h"

namespace qv {
class API;
}

namespace qv::app {

// The settings as the server has them after the patch (read again in the demo).
ServerSettings saveAccountSettings(const API& api, const std::map<std::string, JSONValue>& patch);

}  // namespace qv::app
