// The reference for start-up and idle costs: a bare Qt window with one label
// in the application's brand font, measured by the same first-frame hook. It
// links Qt Widgets and nothing of the application but the brand faces and
// that hook (bench/CMakeLists.txt), so that the libraries the application
// loads count against it.

#include <QApplication>
#include <QLabel>

#include "app/design/Fonts.h"
#include "app/startup/FirstFrame.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qv::startup::installFirstFrameProbe();
    QLabel label(QStringLiteral("Quorvel"));
    label.setFont(qv::design::brandFont(false, 15, QFont::Normal));
    label.resize(1000, 700);
    label.show();
    return QApplication::exec();
}
