#pragma once
// The one server the sign-in page talks to: the address given to this run
// (the command line's --server, the environment's QUORVEL_SERVER_URL, else
// the build's default), as the store decides it. With none there is no
// server, and the page says so instead of sending anything.

#include <optional>
#include <string>

namespace qv::app::pages {

// The address to sign in to; none when the run was given no usable address.
std::optional<std::string> hostedServerURL();

// The address given on the command line or in the environment; none clears it.
void setServerOverride(const std::optional<std::string>& url);

// The build's default (tests).
std::optional<std::string> buildDefaultServerURL();

}  // namespace qv::app::pages
