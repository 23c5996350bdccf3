// Ambient motion (the live dots' pulses, the badge's breath, the charging
// orbit and dial) runs while there is something new to show and rests when a
// page is left open with nothing changing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/design/Environment.h"
#include "app/design/Palette.h"
#include "app/design/PulseRing.h"
#include "app/design/SystemPrefs.h"
#include "app/kit/Gauges.h"
#include "app/mapview/DrivingBadge.h"
#include "app/support/MotionAllowed.h"

namespace qv::design::ambient_test {
namespace {

// One animated piece on a page: how to feed it a reading and whether it moves.
struct Piece {
    const char* name;
    std::function<QWidget*(QWidget* page)> make;
    std::function<AmbientHold&(QWidget*)> motion;
    std::function<void(QWidget*, double)> read;  // a reading of this value arrives
    std::function<bool(QWidget*)> moving;
};

std::vector<Piece> pieces() {
    return {
        {"pulse ring",
         [](QWidget* page) {
             auto* dot = new QWidget(page);
             dot->setGeometry(50, 50, 10, 10);
             return static_cast<QWidget*>(new PulseRing(dot, 2.0));
         },
         [](QWidget* w) -> AmbientHold& { return static_cast<PulseRing*>(w)->motion(); },
         [](QWidget* w, double) { static_cast<PulseRing*>(w)->renew(); },
         [](QWidget* w) { return static_cast<PulseRing*>(w)->running(); }},
        {"driving badge", [](QWidget* page) { return static_cast<QWidget*>(new DrivingBadge(page)); },
         [](QWidget* w) -> AmbientHold& { return static_cast<DrivingBadge*>(w)->motion(); },
         [](QWidget* w, double) { static_cast<DrivingBadge*>(w)->renew(); },
         [](QWidget* w) { return static_cast<DrivingBadge*>(w)->pulsing(); }},
        {"charging dial",
         [](QWidget* page) {
             auto* dial = new DialGauge(80, accent(), page);
             dial->setCharging(true);
             dial->setValue(40, 0, 100);
             return static_cast<QWidget*>(dial);
         },
         [](QWidget* w) -> AmbientHold& { return static_cast<DialGauge*>(w)->motion(); },
         [](QWidget* w, double value) { static_cast<DialGauge*>(w)->setValue(value, 0, 100); },
         [](QWidget* w) { return static_cast<DialGauge*>(w)->live(); }},
    };
}

class AmbientHoldTest : public qv::test::MotionAllowedTest {};

TEST_F(AmbientHoldTest, MovesOnlyWhileSomethingNewArrives) {
    for (const Piece& piece : pieces()) {
        SCOPED_TRACE(piece.name);
        QWidget page;
        QWidget* widget = piece.make(&page);
        EXPECT_FALSE(piece.moving(widget));  // not on screen
        page.show();
        EXPECT_TRUE(piece.moving(widget));  // coming on screen moves for a while

        piece.motion(widget).endHoldForTesting();  // nothing new for the hold
        EXPECT_FALSE(piece.moving(widget));
        piece.read(widget, 41);  // a new reading
        EXPECT_TRUE(piece.moving(widget));

        piece.motion(widget).endHoldForTesting();
        SystemPrefs::instance().setReduceMotionForTesting(true);
        piece.read(widget, 42);  // new, but the member asked for gentle motion
        EXPECT_FALSE(piece.moving(widget));
        SystemPrefs::instance().setReduceMotionForTesting(false);
        EXPECT_TRUE(piece.moving(widget));  // motion allowed again: it moves for a hold

        setPageActive(&page, false);  // another page on screen
        EXPECT_FALSE(piece.moving(widget));
    }
}

TEST_F(AmbientHoldTest, TheSameReadingAgainLetsTheDialRest) {
    QWidget page;
    auto* dial = new DialGauge(80, accent(), &page);
    dial->setCharging(true);
    dial->setValue(40, 0, 100);
    page.show();
    dial->motion().endHoldForTesting();
    dial->setValue(40, 0, 100);
    EXPECT_FALSE(dial->live());
    dial->setCharging(false);
    dial->setCharging(true);  // charging anew is news
    EXPECT_TRUE(dial->live());
    dial->setCharging(false);
    EXPECT_FALSE(dial->live());
}

}  // namespace
}  // namespace qv::design::ambient_test
