#pragma once
// When a palette query is long enough to ask the server.

#include <QString>

namespace qv::app::shell {

// Queries shorter than this many characters (as the member sees them) never
// reach the server.
inline constexpr int kMinimumRemoteQuery = 2;
int visibleCharacterCount(const QString& text);

}  // namespace qv::app::shell
