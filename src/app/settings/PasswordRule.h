#pragma once
// The one rule a new password meets on this side: at least 8 characters as
// a reader counts them, typed the same twice. Nothing else is tested here.

#include <QString>
#include <optional>

namespace qv::app::pages {

inline constexpr int kShortestPassword = 8;

// The refusal to show ("Too short — 8+ characters", "Passwords don't
// match"), or none when the password may be sent.
std::optional<QString> passwordProblem(const QString& password, const QString& repeated);

}  // namespace qv::app::pages
