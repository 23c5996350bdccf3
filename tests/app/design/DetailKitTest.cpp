#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/design/DetailPage.h"
#include "app/design/Environment.h"
#include "app/design/Figure.h"
#include "app/design/PowerFlow.h"
#include "app/design/RouteEnds.h"
#include "app/design/StatGrid.h"
#include "app/design/SystemPrefs.h"
#include "support/TestHome.h"

namespace qv::design {
namespace {

class DetailKit : public ::testing::Test {
protected:
    void SetUp() override {
        Environment::setSceneActiveForTesting(true);
        SystemPrefs::instance().setReduceMotionForTesting(false);
    }
    void TearDown() override {
        Environment::setSceneActiveForTesting(std::nullopt);
        SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
        QVRouteEnds::setUrlOpenerForTesting({});
        QVRouteEnds::setMapBaseAddress(QStringLiteral("https://maps.google.com"));
    }
    qv::test::TestHome home;
};

void click(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

QVDetailStat stat(const char* label) { return {label, "1", QString("kWh"), std::nullopt, "bolt.fill", false}; }

TEST_F(DetailKit, StatGridColumnsAndSpansFollowItsWidth) {
    QVStatGrid grid({stat("A"), std::nullopt, stat("B"), stat("C"), stat("D"), stat("E")});
    ASSERT_EQ(grid.statCount(), 5);  // the absent entry is left out
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    grid.show();
    grid.resize(640, grid.heightForWidth(640));
    EXPECT_EQ(grid.columns(), 4);
    const QRect first = grid.cell(0)->geometry();
    const QRect last = grid.cell(4)->geometry();
    EXPECT_EQ(first.left(), 0);
    EXPECT_EQ(last.left(), 0);
    EXPECT_EQ(last.width(), 640);  // a row of one spans every column
    EXPECT_EQ(last.top(), first.bottom() + 1 + 10);
    EXPECT_EQ(grid.cell(3)->geometry().right(), 639);
    EXPECT_EQ(grid.heightForWidth(640), last.bottom() + 1);

    grid.resize(639, grid.heightForWidth(639));
    EXPECT_EQ(grid.columns(), 3);
    EXPECT_NEAR(grid.cell(4)->geometry().width(), grid.cell(3)->geometry().width() * 2 + 10, 2);
}

TEST_F(DetailKit, StatGridCellsOfARowShareTheTallestHeight) {
    QVDetailStat noted = stat("Noted");
    noted.note = QStringLiteral("A long explanation that wraps over more than one line in a narrow cell");
    QVStatGrid grid({stat("Short"), noted});
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    grid.show();
    grid.resize(380, grid.heightForWidth(380));
    EXPECT_EQ(grid.cell(0)->height(), grid.cell(1)->height());
    EXPECT_GT(grid.cell(0)->height(), grid.cell(0)->sizeHint().height());  // stretched to the noted cell
}

TEST_F(DetailKit, EmptyStatGridTakesNoSpace) {
    QVStatGrid grid({std::nullopt, std::nullopt});
    EXPECT_EQ(grid.statCount(), 0);
    EXPECT_TRUE(grid.isHidden());
    EXPECT_EQ(grid.heightForWidth(600), 0);
}

TEST_F(DetailKit, DetailPageCentresSectionsUpToTheirMaximumWidth) {
    QVDetailPage page;
    page.setAttribute(Qt::WA_DontShowOnScreen);
    auto* section = new QWidget;
    section->setMinimumHeight(40);
    page.addSection(section);
    page.resize(1200, 600);
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(section->width(), QVDetailPage::kMaxContentWidth);
    const QPoint left = section->mapTo(&page, QPoint(0, 0));
    EXPECT_NEAR(left.x(), (1200 - 860) / 2, 2);
    EXPECT_EQ(left.y(), 6);  // the top padding

    page.resize(500, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(section->width(), 500 - 2 * 16);  // narrower pages keep 16 points each side
}

TEST_F(DetailKit, DetailPageBackgroundFollowsTheAppearance) {
    QVDetailPage page;
    page.resize(300, 200);
    {
        ScopedAppearance light(Appearance::Light);
        EXPECT_EQ(page.grab().toImage().pixelColor(150, 190), QColor("#f6f6f3"));
    }
    {
        ScopedAppearance space(Appearance::Space);
        // The still backdrop: deep blue, not the page colour.
        const QColor corner = page.grab().toImage().pixelColor(0, 0);
        EXPECT_LT(corner.lightness(), 60);
        EXPECT_GT(corner.blue(), corner.red() + 20);
    }
}

TEST_F(DetailKit, CaptionShowsCapitalsAndReadsAsWritten) {
    QVCaps caps(QStringLiteral("Duration"), 10);
    EXPECT_EQ(caps.text(), QStringLiteral("DURATION"));
    EXPECT_EQ(caps.accessibleName(), QStringLiteral("Duration"));
    EXPECT_EQ(caps.textFormat(), Qt::PlainText);  // server texts never read as markup
}

TEST_F(DetailKit, FigureUnitSizeAndShrinking) {
    EXPECT_EQ(QVFigure::unitSize(18), 12);  // never below 12
    EXPECT_EQ(QVFigure::unitSize(40), 20);
    EXPECT_EQ(QVFigure::fitScale(100, 120), 1);
    EXPECT_DOUBLE_EQ(QVFigure::fitScale(100, 80), 0.8);
    EXPECT_DOUBLE_EQ(QVFigure::fitScale(100, 10), 0.6);  // then truncated
    QVFigure bare(QStringLiteral("42"), std::nullopt, 24);
    QVFigure withUnit(QStringLiteral("42"), QStringLiteral("km"), 24);
    EXPECT_GT(withUnit.sizeHint().width(), bare.sizeHint().width());
    EXPECT_EQ(bare.accessibleName(), QStringLiteral("42"));  // no trailing space
    EXPECT_EQ(withUnit.accessibleName(), QStringLiteral("42 km"));
}

TEST_F(DetailKit, RouteEntryWithAPlaceAndCoordinatesOpensTheWebMap) {
    std::vector<QUrl> opened;
    QVRouteEnds::setUrlOpenerForTesting([&](const QUrl& url) { opened.push_back(url); });
    QVRouteEnds ends({"Departed", "Depot", "8:10 AM", 47.5, 8.0}, {"Arrived", std::nullopt, {}, 47.5, 8.0});
    ends.resize(360, ends.sizeHint().height());

    click(ends.fromEntry());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://maps.google.com/?q=47.5,8.0"));
    EXPECT_EQ(ends.fromEntry()->toolTip(), QStringLiteral("Show on Google Maps"));
    EXPECT_EQ(ends.fromEntry()->accessibleName(), QStringLiteral("Departed, 8:10 AM, Depot"));

    click(ends.toEntry());  // no place: plain text
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(ends.toEntry()->toolTip().isEmpty());
    EXPECT_EQ(ends.toEntry()->accessibleName(), QStringLiteral("Arrived"));
}

TEST_F(DetailKit, MapLinkNeedsAWebAddress) {
    const RouteEnd end{"Arrived", "Depot", {}, 1.5, 2.5};
    EXPECT_TRUE(QVRouteEnds::mapUrl(end).isValid());
    QVRouteEnds::setMapBaseAddress(QStringLiteral("file:///etc"));
    EXPECT_FALSE(QVRouteEnds::mapUrl(end).isValid());
    QVRouteEnds::setMapBaseAddress(QStringLiteral("https://exa mple.org"));
    EXPECT_FALSE(QVRouteEnds::mapUrl(end).isValid());
}

TEST_F(DetailKit, PowerFlowDotsRunOnlyWithPowerAndMotion) {
    QVPowerFlow flow;
    flow.setAttribute(Qt::WA_DontShowOnScreen);
    flow.setInput({40, {}, std::nullopt, powerflow::Detail::Full});
    EXPECT_FALSE(flow.dotsRunning());  // not on screen yet
    flow.show();
    EXPECT_TRUE(flow.dotsRunning());
    flow.setInput({0.05, {}, std::nullopt, powerflow::Detail::Full});
    EXPECT_FALSE(flow.dotsRunning());
    flow.setInput({-12, {}, powerflow::Aux{1.0, true, false}, powerflow::Detail::Full});
    EXPECT_TRUE(flow.dotsRunning());
    EXPECT_TRUE(flow.fanRunning());
    SystemPrefs::instance().setReduceMotionForTesting(true);
    EXPECT_FALSE(flow.dotsRunning());
    EXPECT_FALSE(flow.fanRunning());
    SystemPrefs::instance().setReduceMotionForTesting(false);
    setPageActive(&flow, false);
    EXPECT_FALSE(flow.dotsRunning());
    setPageActive(&flow, true);
    Environment::setSceneActiveForTesting(false);
    EXPECT_FALSE(flow.dotsRunning());
}

TEST_F(DetailKit, PowerFlowWidthFollowsItsDetail) {
    const std::vector<powerflow::MotorLane> lanes{{"F", 10.0}, {"R", 20.0}};
    const powerflow::Aux aux{2.0, true, true};
    QVPowerFlow full, core, noAux;
    full.setInput({30, lanes, aux, powerflow::Detail::Full});
    noAux.setInput({30, lanes, aux, powerflow::Detail::Lanes});
    core.setInput({30, lanes, aux, powerflow::Detail::Core});
    EXPECT_GT(full.sizeHint().width(), noAux.sizeHint().width());
    EXPECT_GT(noAux.sizeHint().width(), core.sizeHint().width());
}

}  // namespace
}  // namespace qv::design
