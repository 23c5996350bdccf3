#pragma once
// The one server the sign-in page talks to. The build may name a default
// (the QUORVEL_SERVER_URL cache option); the command line (--server) or the
// environment (QUORVEL_SERVER_URL) override it at run time. With neither
// there is no server, and the page says so instead of sending anything.

#include <optional>
#include <string>

namespace qv::app::signin {

// The address to sign in to: the run-time override when one is set and
// usable, else the build's default when usable, else none. A text that is
// not an absolute http(s) address with a host counts as unset.
std::optional<std::string> hostedServerURL();

// The address given on the command line or in the environment; none clears it.
void setServerOverride(const std::optional<std::string>& url);

// The build's default (tests).
std::optional<std::string> buildDefaultServerURL();

}  // namespace qv::app::signin
