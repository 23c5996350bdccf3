#pragma once
// Where a program that runs once per member and desktop session keeps its
// socket: in the session's own runtime folder, never in the shared temporary
// folder, where another session's program of the same user would answer.

#include <QString>

namespace qv::startup {

// $XDG_RUNTIME_DIR, else Qt's runtime location.
QString runtimeFolder();
// "<runtime folder>/<programId>", with a suffix for a profile of its own
// (QUORVEL_HOME: tests, `make run`), so that such a profile never hands its
// requests to the member's own program.
QString instanceSocketPath(const QString& programId);

}  // namespace qv::startup
