#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/charging/BatteryHealthCard.h"
#include "app/charging/ChargeCurveView.h"
#include "app/charts/ChartView.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {
namespace {

void hover(design::charts::ChartView& chart, double x) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), chart.mapToGlobal(QPointF(x, 10)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &move);
}

// Power at 0 s and 100 s, the battery alone at 60 s: a cursor at 55 s is
// nearer the power point at 100 s than the one at 0 s, but nearest of all to
// the battery's point.
ChargeCurve mixedCurve() {
    ChargeCurve curve;
    curve.from = 0;
    curve.to = 120'000;
    curve.points = {{0, 5.0, std::nullopt},
                    {60'000, std::nullopt, 62.0},
                    {100'000, 7.0, std::nullopt},
                    {110'000, std::nullopt, 70.0}};
    curve.peakKw = 7;
    curve.avgKw = 6;
    return curve;
}

class ChargeCharts : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", 4'000'000}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

TEST_F(ChargeCharts, CrosshairSitsOnTheNearestPointOfEitherSeries) {
    ChargeCurveView view(mixedCurve());
    view.resize(500, 220);
    view.show();
    auto* chart = view.chart();
    const auto& x = chart->layout().x;
    struct Case {
        const char* why;
        double cursorSeconds;
        double pointSeconds;
        std::size_t dots;
        const char* part;  // in the readout
    };
    const Case cases[] = {
        {"a battery-only point nearer than any power point: one dot, no kW", 55, 60, 1, "62%"},
        {"a power-only point", 98, 100, 1, "7 kW"},
        {"before the first point: the first", 0, 0, 1, "5 kW"},
    };
    for (const auto& c : cases) {
        hover(*chart, x.toPixel(c.cursorSeconds));
        const auto marks = chart->cursorMarks();
        ASSERT_TRUE(marks) << c.why;
        EXPECT_NEAR(marks->x, x.toPixel(c.pointSeconds), 0.01) << c.why;
        EXPECT_EQ(marks->dots.size(), c.dots) << c.why;
        EXPECT_TRUE(marks->chip.contains(QString::fromUtf8(c.part))) << c.why << ": " << marks->chip.toStdString();
    }
    EXPECT_FALSE(mixedCurve().points[1].kw);
    hover(*chart, x.toPixel(55));
    EXPECT_FALSE(chart->cursorMarks()->chip.contains(QStringLiteral("kW"))) << "no power at a battery-only point";
}

TEST_F(ChargeCharts, CapacityHistoryNamesTheNewestPointWhateverTheOrder) {
    BatteryHealthCard card;
    BatteryHealth battery;
    battery.percent = 92;
    battery.originalKwh = 78;
    // Handed over newest first: the note belongs to the latest time, not to the last entry.
    battery.history = std::vector<HealthPoint>{{3'000'000, 71.26}, {1'000'000, 74.0}, {2'000'000, 72.5}};
    card.setReport(battery, std::nullopt, false, 4'000'000);
    ASSERT_TRUE(card.historyShown());
    const auto& notes = card.historyChart()->spec().notes;
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_DOUBLE_EQ(notes[0].t, 3'000);
    EXPECT_DOUBLE_EQ(notes[0].v, 71.26);
    EXPECT_EQ(notes[0].text, QStringLiteral("71.3"));
}

}  // namespace
}  // namespace qv::app::pages
