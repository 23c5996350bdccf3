#pragma once
// A window shown and painted, and the work waiting for the first frame run:
// the end of a start, as a test plays one.

#include <QWidget>

#include "app/startup/FirstFrame.h"
#include "app/support/EventLoop.h"

namespace qv::test {

inline bool showFirstFrame() {
    QWidget window;
    window.resize(120, 80);
    window.show();
    bool framed = false;
    startup::afterFirstFrame([&] { framed = true; });
    return waitUntil([&] { return framed; });
}

}  // namespace qv::test
