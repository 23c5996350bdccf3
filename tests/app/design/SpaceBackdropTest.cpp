#include <gtest/gtest.h>

#include <QPainter>
#include <QThread>

#include "app/design/Environment.h"
#include "app/design/SpaceBackdrop.h"
#include "app/design/SystemPrefs.h"
#include "support/TestHome.h"

namespace qv::design {
namespace {

class SpaceBackdrop : public ::testing::Test {
protected:
    void SetUp() override {
        Environment::setSceneActiveForTesting(true);
        prefs().setReduceMotionForTesting(false);
        prefs().setLowPowerForTesting(false);
        ScrollingNotice::instance().post(false);
        universe.setAttribute(Qt::WA_DontShowOnScreen);
        universe.resize(200, 120);
    }
    void TearDown() override {
        Environment::setSceneActiveForTesting(std::nullopt);
        prefs().setReduceMotionForTesting(std::nullopt);
        prefs().setLowPowerForTesting(std::nullopt);
        ScrollingNotice::instance().post(false);
    }
    static SystemPrefs& prefs() { return SystemPrefs::instance(); }

    // Holds the drift for a moment and checks it stood still, then lets it go
    // and checks that it continues from where it stopped.
    void expectHoldsWithoutJump(const std::function<void(bool hold)>& set, const char* what) {
        ASSERT_TRUE(universe.moving()) << what;
        set(true);
        EXPECT_FALSE(universe.moving()) << what;
        const double frozen = universe.driftSeconds();
        QThread::msleep(30);
        EXPECT_EQ(universe.driftSeconds(), frozen) << what;
        set(false);
        EXPECT_TRUE(universe.moving()) << what;
        EXPECT_NEAR(universe.driftSeconds(), frozen, 0.02) << what;
    }

    test::TestHome home;
    QVSpaceUniverse universe;
};

TEST_F(SpaceBackdrop, PausedUntilShownAndWhileHidden) {
    EXPECT_FALSE(universe.moving());  // created off screen
    universe.show();
    EXPECT_TRUE(universe.moving());
    universe.hide();
    EXPECT_FALSE(universe.moving());
}

TEST_F(SpaceBackdrop, EachHoldFreezesTheDriftAndResumesWithoutAJump) {
    universe.show();
    expectHoldsWithoutJump([](bool hold) { ScrollingNotice::instance().post(hold); }, "scrolling");
    expectHoldsWithoutJump([](bool hold) { prefs().setLowPowerForTesting(hold); }, "low power");
    expectHoldsWithoutJump([](bool hold) { prefs().setReduceMotionForTesting(hold); }, "reduce motion");
    expectHoldsWithoutJump([](bool hold) { Environment::setSceneActiveForTesting(!hold); }, "inactive window");
    expectHoldsWithoutJump([this](bool hold) { setPageActive(&universe, !hold); }, "page off screen");
}

TEST_F(SpaceBackdrop, TwoHoldsReleaseOnlyTogether) {
    universe.show();
    ScrollingNotice::instance().post(true);
    prefs().setLowPowerForTesting(true);
    ScrollingNotice::instance().post(false);
    EXPECT_FALSE(universe.moving());  // low power still holds it
    prefs().setLowPowerForTesting(false);
    EXPECT_TRUE(universe.moving());
}

TEST_F(SpaceBackdrop, ZeroSizedBackdropsDrawNothingAndDoNotFail) {
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QVSpaceBackdrop::paint(painter, QRectF(0, 0, 0, 0));
    EXPECT_TRUE(QVSpaceBackdrop::cached(QSize(0, 0), 1).isNull());
    QVSpaceUniverse empty;
    empty.resize(0, 0);
    empty.paintFrame(painter, 3);
    painter.end();
    EXPECT_EQ(image.pixel(5, 5), qRgba(0, 0, 0, 0));
}

}  // namespace
}  // namespace qv::design
