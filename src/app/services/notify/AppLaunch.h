#pragma once
// Opening a "quorvel://" link in the application from the other programs
// (the widgets, the alert service): the running application takes it over,
// since a second start hands its link on, else the application starts with
// it. The program is looked for beside the one asking (installed together,
// or side by side in the build tree), then on PATH.

#include <QString>

namespace qv::app::notify {

// The application's program; empty when none is found.
QString applicationProgram();
// False when the application could not be started.
bool openInApplication(const QString& link);

}  // namespace qv::app::notify
