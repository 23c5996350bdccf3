// At the start's first paint, helpers make the window's pixels below the top
// third before the paint gets there; after the start, and at a second paint,
// nothing is made ahead.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <vector>

#include "app/design/AfterFirstFrame.h"
#include "app/design/PixelsAhead.h"
#include "app/support/FirstFrame.h"

namespace qv::design {
namespace {

// A window-sized picture over fresh memory, as the display's shared pixels
// are: no page of it exists until it is touched.
class FreshPixels {
public:
    FreshPixels() {
        memory_ = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        image_ = QImage(static_cast<uchar*>(memory_), kWidth, kHeight, kWidth * 4, QImage::Format_ARGB32_Premultiplied);
    }
    ~FreshPixels() { munmap(memory_, kBytes); }
    QImage& image() { return image_; }

    // The share of the pages in [from, to) of the picture (0 to 1) that exist.
    double present(double from, double to) const {
        const long page = sysconf(_SC_PAGESIZE);
        std::vector<unsigned char> pages((kBytes + page - 1) / page);
        mincore(memory_, kBytes, pages.data());
        const auto first = static_cast<std::size_t>(from * double(pages.size()));
        const auto last = static_cast<std::size_t>(to * double(pages.size()));
        int count = 0;
        for (std::size_t i = first; i < last; ++i) count += pages[i] & 1;
        return double(count) / double(last - first);
    }

private:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 700;
    static constexpr std::size_t kBytes = std::size_t(kWidth) * kHeight * 4;
    void* memory_ = nullptr;
    QImage image_;
};

void paintFirst(QImage& image) {
    QPainter painter(&image);
    makePixelsAhead(painter);
    QThreadPool::globalInstance()->waitForDone();
}

TEST(PixelsAheadTest, TheStartsFirstPaintFindsThePartsBelowItsTopThirdMade) {
    if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "one processor: no helper is sent";
    markStartingUp();
    ASSERT_TRUE(startingUp());
    FreshPixels first;
    paintFirst(first.image());
    EXPECT_EQ(first.present(0, 0.33), 0);
    EXPECT_EQ(first.present(0.34, 0.99), 1);

    // Once a start: a second paint is the window's own.
    FreshPixels second;
    paintFirst(second.image());
    EXPECT_EQ(second.present(0, 1), 0);
}

TEST(PixelsAheadTest, NothingIsMadeAheadOutsideTheStart) {
    markStartingUp();
    ASSERT_TRUE(qv::test::showFirstFrame());
    ASSERT_FALSE(startingUp());
    FreshPixels pixels;
    paintFirst(pixels.image());
    EXPECT_EQ(pixels.present(0, 1), 0);
}

}  // namespace
}  // namespace qv::design
