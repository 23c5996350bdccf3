// While the window starts, Qt's raster engine fills on the window's thread
// itself. It hands every fill of a hundred rows or more (a card, the
// backdrop, a tall button) to the threads of the global pool and waits for
// the slowest, unless the painting thread is one of the pool's: before the
// first frame those threads are asleep on idle processors, and each fill
// waited some tenths of a millisecond for them to wake, two dozen times.
// Qt asks the pool through this name; the program's definition comes first.

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include "app/design/AfterFirstFrame.h"
#include "app/design/LibraryFunction.h"

bool QThreadPool::contains(const QThread* thread) const {
    using Contains = bool (*)(const QThreadPool*, const QThread*);
    static const auto qt = qv::design::libraryFunction<Contains>("_ZNK11QThreadPool8containsEPK7QThread");
    if (qv::design::startingUp() && thread && thread == QCoreApplication::instance()->thread()) return true;
    return qt(this, thread);
}
