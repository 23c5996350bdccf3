// The health hero's painting: its card, ring track and strip copied from a
// picture look as drawn afresh, and a frame of a change repaints only what
// moves.

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "app/design/Appearance.h"
#include "app/design/SystemPrefs.h"
#include "app/diagnosis/HealthHero.h"
#include "app/support/EventLoop.h"
#include "support/ImageDifference.h"

namespace qv::app::pages {
namespace {

HeroFigures heroWithEverything() {
    HeroFigures figures;
    figures.spread = 120;
    figures.tMax = 31.0;
    figures.tMin = 24.0;
    figures.iso = 4000;
    figures.packKw = -12.5;
    figures.energyRemaining = 41.8;
    figures.batteryPercent = 82;
    figures.motors = {{"Front", 40, 12.0, false, std::string("34 \u00b0C")}, {"Rear", 0, std::nullopt, true, {}}};
    return figures;
}

std::string heroTemperature(std::optional<double> c) { return c ? std::to_string(std::lround(*c)) + "\u00b0" : "-"; }

QImage heroFrame(HealthHero& hero, qreal ratio, bool afresh) {
    QImage image(hero.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    hero.setDrawsFixedAfreshForTesting(afresh);
    hero.paintHero(painter);
    return image;
}

// The regions a widget's paint events cover (a paint event's rectangle alone
// is the bounding box of two parts far apart).
class HeroPaintRegions : public QObject {
public:
    explicit HeroPaintRegions(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// Every look, narrow and wide, pixel ratios 1, 1.25 and 2, with the strip in
// either scale and without it: the figures go over the copied card as over
// the card drawn afresh, and the card is drawn into its picture once.
TEST(HealthHeroPaint, ACopiedCardMatchesTheCardDrawnAfresh) {
    HeroFigures withoutStrip = heroWithEverything();
    withoutStrip.tMax.reset();
    HeroFigures fahrenheit = heroWithEverything();
    fahrenheit.fahrenheit = true;
    const HeroFigures figures[] = {heroWithEverything(), withoutStrip, fahrenheit};
    for (const design::Appearance look : design::kAllAppearances) {
        const design::ScopedAppearance appearance(look);
        for (const int width : {380, 720})
            for (const qreal ratio : {1.0, 1.25, 2.0}) {
                // One hero through all figures: a picture kept for other figures would show.
                HealthHero hero;
                hero.setAppeared(true, false);
                for (const HeroFigures& shown : figures) {
                    hero.setFigures(shown, heroTemperature);
                    hero.resize(width, hero.heightForWidth(width));
                    // The font engine's first drawing of a size comes out a level off its later ones.
                    heroFrame(hero, ratio, true);
                    const QImage drawn = heroFrame(hero, ratio, true);
                    const QImage copied = heroFrame(hero, ratio, false);
                    // Blending in another order rounds a level or two differently.
                    EXPECT_LE(qv::test::largestChannelDifference(copied, drawn), 2)
                        << "look " << int(look) << " width " << width << " ratio " << ratio << " strip "
                        << shown.tMax.has_value() << " fahrenheit " << shown.fahrenheit;
                    EXPECT_EQ(qv::test::largestChannelDifference(heroFrame(hero, ratio, false), copied), 0);
                }
                EXPECT_EQ(hero.fixedDrawings(), std::size(figures)) << "once for each figures' card";
            }
    }
}

// Once a reading has shown, each frame of its change repaints the part that
// moves: the bricks and the ring for a new spread, the knob's way for a
// warmer pack, the value for a new motor current; never the whole card.
TEST(HealthHeroPaint, AFrameRepaintsOnlyWhatMoves) {
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    HeroFigures calm = heroWithEverything();
    calm.spread = 10;
    calm.tMax = 20.0;
    struct Case {
        const char* what;
        void (*change)(HeroFigures&);
        bool ring, strip, chips;  // which rows a frame may reach
    };
    const Case cases[] = {
        {"a wider cell spread", [](HeroFigures& f) { f.spread = 190; }, true, false, false},
        {"a warmer pack", [](HeroFigures& f) { f.tMax = 40.0; }, false, true, false},
        {"a new current", [](HeroFigures& f) { f.motors[0].kw = 61.0; }, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HealthHero hero;
        hero.setFigures(calm, heroTemperature);
        hero.setAppeared(true, false);
        hero.resize(720, hero.heightForWidth(720));
        HeroPaintRegions log(&hero);
        hero.show();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !log.regions.empty(); }));
        ASSERT_TRUE(qv::test::waitUntil([&] { return !hero.moving(); }));
        HeroFigures next = calm;
        c.change(next);
        hero.setFigures(next, heroTemperature, true);
        ASSERT_TRUE(hero.moving());
        // The reading itself repaints the card once; the frames follow.
        log.regions.clear();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !log.regions.empty(); }));
        log.regions.clear();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !hero.moving(); }));
        ASSERT_FALSE(log.regions.empty()) << "the change drew no frame";

        const QRect card = hero.rect();
        const QRect ring(0, 0, 20 + 128 + 2, card.height());  // the pad and the ring
        const auto chips = hero.motorChips(hero.width());
        QRect chipRow;
        for (const QRectF& chip : chips) chipRow |= chip.toAlignedRect();
        const QRect strip(ring.right(), chipRow.top() - 40, card.width(), 40);
        for (const QRegion& frame : log.regions) {
            EXPECT_NE(frame, QRegion(card)) << "a frame repainted the whole card";
            EXPECT_EQ(frame.intersects(ring), c.ring) << "ring";
            EXPECT_EQ(frame.intersects(chipRow), c.chips) << "chips";
            EXPECT_EQ(frame.intersects(strip), c.strip) << "strip";
        }
        // At rest the hero shows the new figures exactly.
        EXPECT_DOUBLE_EQ(hero.shownIndex(), *healthIndex(next));
        EXPECT_DOUBLE_EQ(hero.shownKnob(), temperatureStripPosition(next.tMax));
    }
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

}  // namespace
}  // namespace qv::app::pages
