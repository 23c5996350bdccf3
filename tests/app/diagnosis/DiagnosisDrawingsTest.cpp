// The drawn pieces of the Diagnosis page that hold behaviour of their own:
// the sparkline's scrub, the hero's entrance and motor chips, the thermal
// legend's two arrangements and its figures counting from the last ones, the
// tyre map's large-text grid and an alert row that opens into its details.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <cmath>

#include "app/charts/Sparkline.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/diagnosis/AlertRowView.h"
#include "app/diagnosis/DiagRowList.h"
#include "app/diagnosis/HealthHero.h"
#include "app/diagnosis/ThermalLegend.h"
#include "app/diagnosis/ThermalMapView.h"
#include "app/kit/TyreMap.h"
#include "app/support/EventLoop.h"

namespace qv::app::pages {
namespace {

using design::charts::Sparkline;
using design::charts::sparklineNearest;
using design::charts::SparkSample;

void moveTo(QWidget& widget, double x) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, widget.height() / 2.0), widget.mapToGlobal(QPointF(x, 1)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

TEST(DiagnosisDrawings, TheScrubFindsTheNearestValuedSample) {
    const std::vector<SparkSample> samples{{0, 1}, {10, std::nullopt}, {20, 3}, {30, 4}};
    struct Case {
        double t;
        std::optional<std::size_t> index;
    };
    const Case cases[] = {
        {-50, 0}, {9, 0},  {11, 2},  // the sample without a value is passed over
        {25, 2},                     // halfway: the earlier one
        {26, 3},  {99, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(sparklineNearest(samples, c.t), c.index) << c.t;
    EXPECT_EQ(sparklineNearest({{0, std::nullopt}}, 0), std::nullopt);
}

TEST(DiagnosisDrawings, TheScrubReadsTheValueInTheGivenFormatAndEndsOnLeaving) {
    Sparkline line({{0, 30}, {1000, 32}, {2000, 41}}, std::pair(10.0, 45.0), design::accent(), 34);
    line.resize(200, 34);
    moveTo(line, 199);
    EXPECT_EQ(line.scrubbed(), std::optional<std::size_t>(2));
    EXPECT_EQ(line.scrubText(), QStringLiteral("41"));  // without a format: the plain number
    line.setFormat([](double v) { return QString::number(v) + QStringLiteral(" \u00b0C"); });
    moveTo(line, 90);
    EXPECT_EQ(line.scrubText(), QStringLiteral("32 \u00b0C"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&line, &leave);
    EXPECT_EQ(line.scrubbed(), std::nullopt);

    Sparkline flat({{0, 3}, {1000, std::nullopt}}, std::nullopt, design::accent(), 34);  // no trend yet
    flat.resize(200, 34);
    moveTo(flat, 10);
    EXPECT_EQ(flat.scrubbed(), std::nullopt);
}

TEST(DiagnosisDrawings, TheHeroStartsEmptyAndSettlesWhenItAppears) {
    HealthHero hero;
    hero.setFigures(HeroFigures{}, {});
    hero.setAppeared(false, false);
    EXPECT_EQ(hero.ringShare(), 0);
    EXPECT_EQ(hero.brickShare(0), 0);
    hero.setAppeared(true, false);  // without motion: at once
    EXPECT_EQ(hero.ringShare(), 1);
    EXPECT_EQ(hero.brickShare(23), 1);
}

// New readings move the ring, the bricks and the knob from what the hero
// shows; without motion (tests, reduced motion) they stand at the new
// figures at once.
TEST(DiagnosisDrawings, ALaterChangeStartsFromWhatTheHeroShows) {
    HeroFigures calm;
    calm.spread = 10;
    calm.batteryPercent = 95;
    calm.tMax = 20;
    HeroFigures worse = calm;
    worse.spread = 200;
    worse.batteryPercent = 60;
    worse.tMax = 60;

    HealthHero hero;
    hero.setFigures(calm, {});
    hero.setAppeared(true, false);
    ASSERT_DOUBLE_EQ(hero.shownIndex(), *healthIndex(calm));
    const double calmBrick = hero.shownBrick(1);
    const double calmKnob = hero.shownKnob();

    hero.setFigures(worse, {}, true);
    EXPECT_DOUBLE_EQ(hero.shownIndex(), *healthIndex(calm));
    EXPECT_DOUBLE_EQ(hero.shownBrick(1), calmBrick);
    EXPECT_DOUBLE_EQ(hero.shownKnob(), calmKnob);

    hero.setFigures(calm, {}, false);
    EXPECT_DOUBLE_EQ(hero.shownIndex(), *healthIndex(calm));
    EXPECT_DOUBLE_EQ(hero.shownBrick(1), heroBricks(calm.spread)[1].height);
    EXPECT_DOUBLE_EQ(hero.shownKnob(), temperatureStripPosition(calm.tMax));
}

// A motor chip's new value rolls in over the old one; an unchanged one stays
// still, and under gentle motion the new value is simply there.
TEST(DiagnosisDrawings, AMotorChipsNewValueRollsIn) {
    for (const bool gentle : {false, true}) {
        SCOPED_TRACE(gentle ? "gentle motion" : "motion");
        design::SystemPrefs::instance().setReduceMotionForTesting(gentle);
        HeroFigures before;
        before.motors = {{"Front", 40, 12.0, false, std::nullopt}, {"Rear", 80, 30.0, false, std::nullopt}};
        HeroFigures after = before;
        after.motors[1].amps = 160;
        after.motors[1].kw = 61.0;
        HealthHero hero;
        hero.resize(700, hero.heightForWidth(700));
        hero.setFigures(before, {});
        hero.setAppeared(true, false);
        hero.setFigures(after, {}, true);
        EXPECT_FALSE(hero.motorValueRolling("Front")) << "its value did not change";
        EXPECT_EQ(hero.motorValueRolling("Rear"), !gentle);
        hero.grab();  // a frame of the roll paints
        ASSERT_TRUE(qv::test::waitUntil([&] { return !hero.motorValueRolling("Rear"); }, 5000));
    }
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

// A tyre pill's new pressure rolls in over the old one while the map is on
// screen; the pills whose figure stayed are still.
TEST(DiagnosisDrawings, ATyresNewPressureRollsIn) {
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    design::TyreMapContent content;
    content.unit = "bar";
    content.pressure = [](double bar) { return std::to_string(int(std::lround(bar * 10))); };
    content.tyres = {{"Fl", 2.9, std::nullopt}, {"Fr", 2.9, std::nullopt}};
    design::TyreMap map;
    map.resize(500, map.heightForWidth(500));
    map.setContent(content);
    map.show();
    content.tyres[1].pressure = 2.4;
    map.setContent(content);
    EXPECT_FALSE(map.pressureRolling("Fl"));
    EXPECT_TRUE(map.pressureRolling("Fr"));
    map.grab();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !map.pressureRolling("Fr"); }, 5000));
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

// Counts the paints a widget receives.
class Paints : public QObject {
public:
    explicit Paints(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// The page hands its drawings the same figures on every rebuild while nothing
// changes: they start no motion and paint nothing.
TEST(DiagnosisDrawings, TheSameFiguresAgainPaintNothing) {
    HeroFigures figures;
    figures.spread = 10;
    figures.batteryPercent = 95;
    figures.tMax = 20;
    HealthHero hero;
    hero.resize(800, hero.heightForWidth(800));
    hero.setFigures(figures, {});
    hero.setAppeared(true, false);
    hero.show();
    qv::test::settle(50);
    Paints heroPaints(hero);
    for (int i = 0; i < 3; ++i) hero.setFigures(figures, {}, true);
    qv::test::settle(200);
    EXPECT_EQ(heroPaints.count, 0);

    const ThermalReading reading{40.0, 30.0, {}};
    ThermalMapView map;
    map.resize(600, map.heightForWidth(600));
    map.setReading(reading, [](double c) { return std::to_string(c); });
    map.show();
    qv::test::settle(50);
    Paints mapPaints(map);
    map.setReading(
        reading, [](double c) { return std::to_string(c); }, true);
    qv::test::settle(200);
    EXPECT_LE(mapPaints.count, 1);  // the one repaint of the new reading, no counting
}

// While the thermal map counts, it paints a frame only when a plate's text
// turns over: a count of a few degrees is a few frames, however many ticks.
TEST(DiagnosisDrawings, TheThermalMapPaintsOnlyWhenAFigureTurnsOver) {
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    struct Case {
        double from, to;
        int turns;  // texts between them, the last included
    };
    const Case cases[] = {{40, 41, 1}, {40, 43, 3}, {43, 40, 3}};
    const auto temperature = [](double c) { return std::to_string(std::lround(c)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        ThermalMapView map;
        map.resize(600, map.heightForWidth(600));
        map.setReading(ThermalReading{c.from, std::nullopt, {}}, temperature);
        Paints paints(map);
        map.show();
        ASSERT_TRUE(qv::test::waitUntil([&] { return paints.count > 0; }));
        paints.count = 0;
        map.setReading(ThermalReading{c.to, std::nullopt, {}}, temperature, true);
        ASSERT_TRUE(map.counting());
        ASSERT_TRUE(qv::test::waitUntil([&] { return !map.counting(); }));
        qv::test::settle(50);
        EXPECT_GE(paints.count, 1);
        EXPECT_LE(paints.count, 1 + c.turns) << "the reading's own repaint and one per turn";
    }
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

TEST(DiagnosisDrawings, MotorChipsWrapAndTheHeroGrowsWithThem) {
    HeroFigures figures;
    for (const char* name : {"Front", "Rear left", "Rear right"})
        figures.motors.push_back({name, 120, 45.5, false, std::string("74 \u00b0C")});
    HealthHero hero;
    hero.setFigures(figures, {});
    const auto wide = hero.motorChips(1200);
    const auto narrow = hero.motorChips(420);
    ASSERT_EQ(wide.size(), 3u);
    ASSERT_EQ(narrow.size(), 3u);
    EXPECT_EQ(wide[0].top(), wide[2].top());  // one line
    EXPECT_GT(narrow[2].top(), narrow[0].top());
    for (const auto& chip : narrow) EXPECT_LE(chip.right(), 420);
    EXPECT_GT(hero.heightForWidth(420), hero.heightForWidth(1200));
    EXPECT_GE(hero.heightForWidth(420), int(narrow.back().bottom()));
}

TEST(DiagnosisDrawings, TheThermalLegendTakesASecondLineWhenNarrow) {
    ThermalLegend legend(QStringLiteral("pack ok under 35\u00b0, motors under 70\u00b0"));
    EXPECT_GT(legend.heightForWidth(legend.minimumSizeHint().width()), legend.heightForWidth(2000));
}

TEST(DiagnosisDrawings, LargeTextPutsThePillsUnderTheCarInTwoColumns) {
    design::TyreMapContent content;
    for (const char* corner : {"Fl", "Fr", "Rl"}) content.tyres.push_back({corner, 2.9, 0.0, design::TyreTone::Good});
    content.unit = "bar";
    design::TyreMap map;
    map.setContent(content);
    const int regular = map.heightForWidth(360);
    content.largeText = true;
    map.setContent(content);
    // The car stands above two rows of pills: taller than the car with pills beside it.
    EXPECT_GT(map.heightForWidth(360), regular);
    EXPECT_LT(map.minimumSizeHint().width(), 360);
}

TEST(DiagnosisDrawings, AnAlertRowOpensIntoItsDetailsAndTogglesOnPress) {
    int pressed = 0;
    AlertRowView::Content closed;
    closed.alert.id = 7;
    closed.alert.name = "Pack overheat";
    AlertRowView row(closed, [&] { ++pressed; });
    EXPECT_EQ(row.findChild<QWidget*>(QStringLiteral("qv.diagnosis.alertPanel")), nullptr);
    row.press();
    EXPECT_EQ(pressed, 1);

    AlertRowView::Content open = closed;
    open.open = true;
    open.details = {{"When", "today"}, {"Vehicle", "Nova"}};
    AlertRowView opened(open, {});
    auto* panel = opened.findChild<QWidget*>(QStringLiteral("qv.diagnosis.alertPanel"));
    ASSERT_NE(panel, nullptr);
    const auto* list = panel->findChild<DiagRowList*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows().size(), 2u);
    EXPECT_EQ(list->rows()[1].value, std::optional<std::string>("Nova"));
}

// New thermal figures count from the shown ones; a figure that appears or
// goes away has nothing to count from and shows as the new reading has it.
TEST(ThermalCounting, FiguresMoveFromTheOldReadingToTheNew) {
    ThermalReading from{30.0, 20.0, {}};
    from.motors[0] = std::pair(std::optional(60.0), std::optional(40.0));
    from.motors[1] = std::pair(std::optional(50.0), std::nullopt);
    ThermalReading to{40.0, std::nullopt, {}};
    to.motors[0] = std::pair(std::optional(80.0), std::optional(20.0));
    to.motors[1] = std::pair(std::optional(70.0), std::optional(45.0));
    to.motors[2] = std::pair(std::nullopt, std::optional(33.0));

    const struct {
        double progress;
        double pack;
        double frontStator;
        double frontHeat;
        double rearStator;
    } cases[] = {{0, 30, 60, 40, 50}, {0.5, 35, 70, 30, 60}, {1, 40, 80, 20, 70}};
    for (const auto& c : cases) {
        const ThermalReading shown = blendThermal(from, to, c.progress);
        EXPECT_DOUBLE_EQ(*shown.pack, c.pack) << c.progress;
        EXPECT_DOUBLE_EQ(*shown.motors[0]->first, c.frontStator) << c.progress;
        EXPECT_DOUBLE_EQ(*shown.motors[0]->second, c.frontHeat) << c.progress;
        EXPECT_DOUBLE_EQ(*shown.motors[1]->first, c.rearStator) << c.progress;
        EXPECT_FALSE(shown.packMin) << c.progress;                     // gone in the new reading
        EXPECT_DOUBLE_EQ(*shown.motors[1]->second, 45) << c.progress;  // new: nothing to count from
        EXPECT_DOUBLE_EQ(*shown.motors[2]->second, 33) << c.progress;  // a motor that just appeared
        EXPECT_FALSE(shown.motors[3]) << c.progress;
    }
}

}  // namespace
}  // namespace qv::app::pages
