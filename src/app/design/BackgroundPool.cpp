#include "app/design/BackgroundPool.h"

#include <QThread>
#include <algorithm>

namespace qv::design {

QThreadPool& backgroundPool() {
    // Drawing is bound by the processor; one more thread than a single core
    // keeps a bus connection from waiting behind a layer.
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        return created;
    }();
    return *pool;
}

}  // namespace qv::design
