#pragma once
// The raw snapshot and readings as people read them: pretty-printed JSON with
// sorted keys, and the values of members that hold secrets hidden until the
// member asks to see them.

#include <optional>
#include <string>
#include <string_view>

#include "core/model/Lenient.h"

namespace qv::fields {

// What a hidden value shows instead.
inline constexpr std::string_view kMaskedValue = "\u2022\u2022\u2022\u2022\u2022\u2022";

// Whether a member's name says it holds a token, a secret or a password
// ("access_token", "clientSecret", "Password"), whatever its case.
bool isSecretMemberName(std::string_view name);

// Two-space indentation, keys in code-point order at every level, "/" written
// as "\/"; "null" when absent, "—" when it cannot be written. With `maskSecrets`
// the value of every secret member, at any depth, reads `kMaskedValue`.
std::string prettyJsonText(const std::optional<JSONValue>& value, bool maskSecrets = false);

// Whether the value holds any secret member, at any depth.
bool holdsSecrets(const JSONValue& value);

}  // namespace qv::fields
