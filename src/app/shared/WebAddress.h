#pragma once
// Whether an address from the server may be handed to the browser: an
// absolute http or https address with a host, nothing else (no file:, no
// custom scheme a desktop handler would run).

#include <string>

namespace qv::app {

bool isWebAddress(const std::string& text);

}  // namespace qv::app
