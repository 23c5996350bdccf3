#include "app/design/PixelsAhead.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "app/design/AfterFirstFrame.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace qv::design {
namespace {

// The window's thread takes the top part and each helper one part below it,
// in equal parts (thirds, with two helpers): the window's thread, filling as
// it goes down, reaches the first helper's part about when that helper is
// done. A processor is left to the window's thread.
int helperCount() { return std::min(2, QThread::idealThreadCount() - 1); }

// Makes the pages of [from, to) writable and present; a page the paint has
// already touched is left as it is.
void makePages(std::uintptr_t from, std::uintptr_t to) {
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace

void makePixelsAhead(QPainter& painter) {
    static std::atomic_bool done{false};
    if (!startingUp() || done.exchange(true)) return;
    const int helpers = helperCount();
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (helpers <= 0 || !device || device->devType() != QInternal::Image) return;
    const auto* image = static_cast<const QImage*>(device);
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(image->constBits());
    const auto size = std::uintptr_t(image->sizeInBytes());
    // The start of a page at or before the end of part `k`.
    const auto boundary = [&](int k) {
        return (start + size * std::uintptr_t(k) / std::uintptr_t(helpers + 1)) / page * page;
    };
    for (int helper = 1; helper <= helpers; ++helper)
        QThreadPool::globalInstance()->start(
            [from = boundary(helper), to = boundary(helper + 1)] { makePages(from, to); });
}

}  // namespace qv::design
