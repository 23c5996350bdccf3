#pragma once
// Reaching the other programs of the application: opening a "quorvel://"
// link in the application from the widgets or the alert service (the running
// application takes it over, since a second start hands its link on, else it
// starts with it), and waking the widget program after its widgets changed
// (the running one takes them up, else it starts and shows them). A program
// is looked for beside the one asking (installed together, or side by side
// in the build tree), then on PATH.

#include <QString>
#include <QStringList>

namespace qv::app::notify {

// `name` ("quorvel") beside this program, in the build tree's folder
// `buildFolder` ("app") beside this one's, else on PATH; empty when none.
QString siblingProgram(const QString& name, const QString& buildFolder);
// False when the program could not be started.
bool startSibling(const QString& name, const QString& buildFolder, const QStringList& arguments);

// False when the application could not be started.
bool openInApplication(const QString& link);
// The widget program shows the widgets as stored now; false when it could
// not be started.
bool syncDesktopWidgets();

}  // namespace qv::app::notify
