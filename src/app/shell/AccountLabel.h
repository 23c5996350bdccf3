#pragma once
// How the window names the signed-in account: its e-mail address. A demo
// visitor's address is made up by the server and means nothing to anyone,
// so the demo reads as the visitor's name, or "Live demo".

#include <optional>
#include <string>

#include "core/model/User.h"

namespace qv::app::shell {

inline constexpr const char* kDemoAccountLabel = "Live demo";

// Absent while no member with an e-mail address (or a demo visitor) is loaded.
std::optional<std::string> accountLabel(const std::optional<User>& user);

}  // namespace qv::app::shell
