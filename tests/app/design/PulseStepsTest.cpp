#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "app/design/PulseSteps.h"

namespace qv::design {
namespace {

const RingLook kDot{8, 2.4, 2, false, Qt::white, 0.6};
const RingLook kLarge{60, 2.0, 3, true, Qt::blue, 0.5};

TEST(PulseSteps, AStepIsAVisibleChangeOfRadiusOrOpacity) {
    EXPECT_EQ(PulseSteps(kDot).steps(), 8) << "a small ring: an eighth of its opacity";
    EXPECT_EQ(PulseSteps(kLarge).steps(), 20) << "a large one: a pixel and a half of its 30 of growth";
}

TEST(PulseSteps, StepsComeCloseEarlyAndFarApartLateInTheBeat) {
    const PulseSteps steps(kDot);
    const int n = steps.steps();
    EXPECT_EQ(steps.stepAt(0), 0);
    EXPECT_EQ(steps.stepAt(0.999), n - 1);
    double previous = -1, previousGap = 0;
    for (int k = 0; k < n; ++k) {
        const double start = steps.phaseOf(k);
        EXPECT_EQ(steps.stepAt(start + 1e-9), k) << k;
        EXPECT_NEAR(ringEased(start), double(k) / n, 1e-9) << "step " << k << " starts where the curve reaches it";
        if (k > 1) {
            EXPECT_GT(start - previous, previousGap) << "eased out: each step takes longer than the last";
        }
        if (k > 0) previousGap = start - previous;
        previous = start;
    }
}

TEST(PulseSteps, TheNextFrameWaitsForTheNextStepButNeverComesSoonerThanAFrame) {
    const PulseSteps steps(kDot);
    const double beatMs = 2000;
    // From a step's start to the next one's, a millisecond late.
    const int k = steps.steps() - 2;
    const double wait = (steps.phaseOf(k + 1) - steps.phaseOf(k)) * beatMs;
    EXPECT_NEAR(steps.msToNextStep(steps.phaseOf(k), beatMs), wait + 1, 1);
    // The beat's first steps follow each other faster than a frame.
    EXPECT_EQ(steps.msToNextStep(0, 400), PulseSteps::kMinStepMs);
    // From the last step, the next beat's first.
    EXPECT_NEAR(steps.msToNextStep(0.98, beatMs), 0.02 * beatMs + 1, 1);

    // A whole beat takes at most a frame per step.
    int frames = 0;
    for (double at = 0; at < beatMs; at += steps.msToNextStep(at / beatMs, beatMs)) ++frames;
    EXPECT_LE(frames, steps.steps());
    EXPECT_GE(frames, steps.steps() / 2);
}

// The alpha of a step's picture on its outline and just past it.
TEST(PulseSteps, AStepsPictureIsTheRingWhereTheBeatReachesIt) {
    const PulseSteps steps(kLarge);
    const int n = steps.steps();
    for (const int k : {0, n / 4, n / 2, n - 1}) {
        const double eased = double(k) / n;
        const QPixmap picture = ringStepPicture(kLarge, k, n, 1);
        ASSERT_FALSE(picture.isNull());
        const QImage image = picture.toImage();
        const QPoint centre(image.width() / 2, image.height() / 2);
        const double scale = 1 + (kLarge.growth - 1) * eased;
        const int radius = static_cast<int>(std::floor(kLarge.diameter / 2 * scale));
        const double width = kLarge.lineWidth * scale;
        EXPECT_NEAR(qAlpha(image.pixel(centre.x() + radius, centre.y())), 255 * kLarge.opacity * (1 - eased), 3) << k;
        const int past = radius + static_cast<int>(std::ceil(width / 2)) + 1;
        ASSERT_LT(centre.x() + past, image.width()) << "the picture holds the whole ring";
        EXPECT_EQ(qAlpha(image.pixel(centre.x() + past, centre.y())), 0) << k;
        EXPECT_EQ(qAlpha(image.pixel(centre)), 0) << k << ": an outline, not a disc";
    }
}

TEST(PulseSteps, APaintedStepSitsOnWholePixelsAroundItsCentre) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintRingStep(painter, kDot, 0, PulseSteps(kDot).steps(), QPointF(50.3, 50.3));
    painter.end();
    // The ring is the dot's size: its outline crosses the row through the centre at ±4.
    EXPECT_GT(qAlpha(image.pixel(46, 50)), 0);
    EXPECT_GT(qAlpha(image.pixel(53, 50)), 0);
    EXPECT_EQ(qAlpha(image.pixel(50, 50)), 0);
    EXPECT_EQ(image, [&] {
        QImage other(100, 100, QImage::Format_ARGB32_Premultiplied);
        other.fill(Qt::transparent);
        QPainter again(&other);
        paintRingStep(again, kDot, 0, PulseSteps(kDot).steps(), QPointF(50, 50));
        again.end();
        return other;
    }()) << "a third of a pixel off lands on the same pixels";
}

}  // namespace
}  // namespace qv::design
