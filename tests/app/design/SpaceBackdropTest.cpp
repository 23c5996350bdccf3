#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QWheelEvent>
#include <set>
#include <tuple>

#include "app/design/Environment.h"
#include "app/design/SpaceBackdrop.h"
#include "app/design/SystemPrefs.h"
#include "app/support/EventLoop.h"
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

    qv::test::TestHome home;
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

// Every stir wakes a resting sky where it stopped; a pointer merely passing
// over the window does not.
TEST_F(SpaceBackdrop, TheDriftRestsAfterItsHoldAndResumesWhereItStoppedWhenStirred) {
    double clock = 100;
    universe.setClockForTesting([&] { return clock; });
    universe.show();
    QWidget other;
    const QPointF at(5, 5);
    struct Case {
        const char* what;
        std::function<void()> stir;
        bool wakes;
    } cases[] = {
        {"key press",
         [&] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
             QCoreApplication::sendEvent(&other, &key);
         },
         true},
        {"mouse press",
         [&] {
             QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&other, &press);
         },
         true},
        {"wheel",
         [&] {
             QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                               false);
             QCoreApplication::sendEvent(&other, &wheel);
         },
         true},
        {"page change", [&] { setPageActive(&other, true); }, true},
        {"window activation",
         [&] {
             Environment::setSceneActiveForTesting(false);
             Environment::setSceneActiveForTesting(true);
         },
         true},
        {"pointer passing",
         [&] {
             QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&other, &move);
         },
         false},
    };
    double stirredAt = clock;  // shown
    for (const Case& c : cases) {
        clock = stirredAt + space::kStirHoldSeconds - 0.5;
        universe.tick();
        ASSERT_TRUE(universe.moving()) << c.what;  // within the hold
        clock += 1;
        universe.tick();
        ASSERT_FALSE(universe.moving()) << c.what;  // resting
        const double frozen = universe.driftSeconds();
        clock += 300;
        universe.tick();
        EXPECT_NEAR(universe.driftSeconds(), frozen, 1e-9) << c.what;
        c.stir();
        EXPECT_EQ(universe.moving(), c.wakes) << c.what;
        EXPECT_NEAR(universe.driftSeconds(), frozen, 1e-9) << c.what;  // no jump
        if (!c.wakes) universe.stir();
        stirredAt = clock;
        clock += 2;
        EXPECT_NEAR(universe.driftSeconds(), frozen + 2, 1e-9) << c.what;
    }
}

// The first picture is drawn straight, with no copy of the window's size kept;
// a second paint of the same step (a card animating above) keeps one, drawn
// the same, and hiding lets it go.
TEST_F(SpaceBackdrop, KeepsAFrameOnlyOnceAStepIsPaintedTwice) {
    double clock = 5;
    universe.setClockForTesting([&] { return clock; });
    universe.show();
    QImage first(universe.size(), QImage::Format_RGB32);
    universe.render(&first);
    EXPECT_EQ(universe.keptBytes(), 0);
    QImage second(universe.size(), QImage::Format_RGB32);
    universe.render(&second);
    EXPECT_EQ(universe.keptBytes(), qsizetype(universe.width()) * universe.height() * 4);
    EXPECT_EQ(first, second);
    universe.hide();
    EXPECT_EQ(universe.keptBytes(), 0);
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

namespace qv::design {
namespace {

// A widget that counts its paint events.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class SpaceBackdropBeat : public ::testing::Test {
protected:
    void SetUp() override {
        Environment::setSceneActiveForTesting(true);
        SystemPrefs::instance().setReduceMotionForTesting(false);
        SystemPrefs::instance().setLowPowerForTesting(false);
        ScrollingNotice::instance().post(false);
    }
    void TearDown() override {
        Environment::setSceneActiveForTesting(std::nullopt);
        SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
        SystemPrefs::instance().setLowPowerForTesting(std::nullopt);
    }
    // The sky filling a 400 x 300 window, on the clock the test moves, under
    // a page of type `PageWidget` the window's size.
    template <typename PageWidget = QWidget>
    PageWidget* skyUnderPage() {
        window.resize(400, 300);
        universe = new QVSpaceUniverse(&window);
        universe->setGeometry(window.rect());
        universe->setClockForTesting([this] { return clock; });
        auto* page = new PageWidget(&window);
        page->setGeometry(window.rect());
        return page;
    }
    qv::test::TestHome home;
    QWidget window;
    double clock = 0;
    QVSpaceUniverse* universe = nullptr;
};

// A minute of drift, looked at ten times a second: the card above the sky
// never repaints, the sky repaints only for visible steps.
TEST_F(SpaceBackdropBeat, TheDriftNeverRepaintsTheWidgetsAboveIt) {
    auto* page = skyUnderPage();  // transparent, as the pages are
    auto* card = new PaintCounter(page);
    card->setGeometry(20, 20, 160, 90);
    window.show();
    for (int i = 0; i < 200 && card->paints == 0; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_GT(card->paints, 0);  // on screen
    ASSERT_TRUE(universe->moving());
    const int cardBefore = card->paints;

    int looks = 0;
    std::set<std::pair<int, int>> steps;
    for (; clock < 60; clock += 0.1, ++looks) {
        universe->stir();  // the member keeps the window busy
        universe->tick();
        QCoreApplication::processEvents();
        const auto step = space::frameStepAt(universe->driftSeconds(), universe->devicePixelRatioF());
        steps.insert({step.nebula.dx * 1000 + step.nebula.dy, step.stars.dx * 1000 + step.stars.dy});
    }
    EXPECT_EQ(card->paints, cardBefore);
    EXPECT_GT(steps.size(), 10u);  // it did move
}

// A widget that keeps what each paint event covered.
class PaintRecorder : public QWidget {
public:
    using QWidget::QWidget;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override { painted += event->region(); }
};

// A map fills most of a wide window, so that by its size alone it would pass
// for a container, the sky repainting beneath it: marked as covering the
// sky, it repaints only where its rounded corners let the sky show.
TEST_F(SpaceBackdropBeat, TheDriftRepaintsACoveringMapOnlyAtItsCorners) {
    auto* map = new PaintRecorder(skyUnderPage());
    map->setGeometry(20, 20, 360, 260);
    constexpr int kCorner = 10;
    coverSky(map, kCorner);
    window.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !map->painted.isEmpty(); }, 10000));
    ASSERT_TRUE(universe->moving());
    map->painted = QRegion();

    for (; clock < 60; clock += 0.1) {
        universe->stir();
        universe->tick();
        QCoreApplication::processEvents();
    }
    const QSize square(kCorner, kCorner);
    QRegion corners;
    for (const QPoint& at : {QPoint(0, 0), QPoint(map->width() - kCorner, 0), QPoint(0, map->height() - kCorner),
                             QPoint(map->width() - kCorner, map->height() - kCorner)})
        corners += QRect(at, square);
    EXPECT_FALSE(map->painted.isEmpty()) << "the sky moved at the corners too";
    EXPECT_TRUE((map->painted - corners).isEmpty())
        << "repainted beyond its corners: " << (map->painted - corners).boundingRect().width();
}

// A page left open: once the hold has run out, minutes go by without a
// single paint of the sky or of what lies on it.
TEST_F(SpaceBackdropBeat, APageLeftOpenIsNotPaintedOnceTheHoldRunsOut) {
    auto* page = skyUnderPage<PaintCounter>();  // translucent, as the pages are
    window.show();
    for (int i = 0; i < 200 && page->paints == 0; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_GT(page->paints, 0);
    for (; clock < space::kStirHoldSeconds + 1; clock += 0.5) {
        universe->tick();
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(universe->moving());
    const int before = page->paints;
    for (; clock < 600; clock += 1) {
        universe->tick();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(page->paints, before);
}

TEST(SpaceBackdropSteps, TheDrawnDriftMovesInWholePixelsAndFewFades) {
    struct Case {
        double seconds;
        double ratio;
    } cases[] = {{0, 1}, {7.3, 1}, {24, 1}, {47.9, 2}, {61, 1.5}};
    for (const auto& c : cases) {
        const auto step = space::driftStepAt(space::kNebulaDrift, c.seconds, c.ratio);
        const auto exact = space::driftAt(space::kNebulaDrift, c.seconds);
        EXPECT_NEAR(step.state(c.ratio).dx, exact.dx, 0.5 / c.ratio) << c.seconds;
        EXPECT_NEAR(step.state(c.ratio).dy, exact.dy, 0.5 / c.ratio) << c.seconds;
        EXPECT_NEAR(step.state(c.ratio).opacity, exact.opacity, 0.5 / space::kOpacitySteps) << c.seconds;
    }
    // Over one way of the drift, a few dozen distinct pictures, not one per frame.
    std::set<std::tuple<int, int, int>> pictures;
    for (double t = 0; t < space::kNebulaDrift.duration; t += 1.0 / 60) {
        const auto step = space::driftStepAt(space::kNebulaDrift, t, 1);
        pictures.insert({step.dx, step.dy, step.opacity});
    }
    EXPECT_LT(pictures.size(), 80u);
}

}  // namespace
}  // namespace qv::design
