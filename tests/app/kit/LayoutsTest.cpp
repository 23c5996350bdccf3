#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>

#include "app/kit/FlowLayout.h"
#include "app/kit/FlowLayoutModel.h"
#include "app/kit/TileGridModel.h"
#include "app/kit/WidthReporting.h"

namespace qv::design {
namespace {

std::vector<PieceSize> pieces(std::initializer_list<PieceSize> list) { return list; }

TEST(FlowLayoutModel, WrapsWhenTheNextPieceWouldOverrun) {
    FlowSpec spec{6, 6, FlowAlignment::Top};
    auto all = pieces({{40, 20}, {40, 20}, {40, 20}});
    auto arrangement = arrangeFlow(all, 100, spec);
    std::vector<PieceFrame> expected{{0, 0, 40, 20}, {46, 0, 40, 20}, {0, 26, 40, 20}};
    EXPECT_EQ(arrangement.frames, expected);
    EXPECT_EQ(measureFlow(all, 100.0, spec), (PieceSize{86, 46}));
}

TEST(FlowLayoutModel, AlignsPiecesWithinTheirLine) {
    auto all = pieces({{40, 20}, {40, 30}, {40, 20}});
    struct Case {
        FlowAlignment alignment;
        double firstY;
        double thirdY;
    } cases[] = {
        {FlowAlignment::Top, 0, 36},
        {FlowAlignment::Center, 5, 36},
        {FlowAlignment::Bottom, 10, 36},
    };
    for (const auto& c : cases) {
        auto frames = arrangeFlow(all, 100, {6, 6, c.alignment}).frames;
        EXPECT_EQ(frames[0].y, c.firstY);
        EXPECT_EQ(frames[1].y, 0);
        // The second line holds one piece only, so alignment cannot move it.
        EXPECT_EQ(frames[2].y, c.thirdY);
    }
}

TEST(FlowLayoutModel, OverwidePieceStaysWholeAndSizeKeepsTheProposal) {
    FlowSpec spec{6, 6, FlowAlignment::Top};
    auto all = pieces({{30, 10}, {150, 10}, {30, 10}});
    auto frames = arrangeFlow(all, 100, spec).frames;
    EXPECT_EQ(frames[1], (PieceFrame{0, 16, 150, 10}));
    EXPECT_EQ(frames[2], (PieceFrame{0, 32, 30, 10}));
    EXPECT_EQ(measureFlow(all, 100.0, spec).width, 100);
}

TEST(FlowLayoutModel, PlacingAllowsOnePointMoreThanMeasuring) {
    FlowSpec spec{6, 6, FlowAlignment::Top};
    auto all = pieces({{50, 10}, {44.5, 10}});
    EXPECT_EQ(measureFlow(all, 100.0, spec).height, 26);
    auto placed = placeFlow(all, 100, spec);
    EXPECT_EQ(placed[1].y, 0);
    EXPECT_EQ(placed[1].x, 56);
}

TEST(FlowLayoutModel, NoProposalKeepsOneLineAndNoPiecesHaveNoHeight) {
    FlowSpec spec{6, 6, FlowAlignment::Top};
    EXPECT_EQ(measureFlow(pieces({{40, 20}, {400, 10}, {40, 20}}), std::nullopt, spec), (PieceSize{492, 20}));
    EXPECT_EQ(measureFlow({}, 100.0, spec), (PieceSize{0, 0}));
}

TEST(FlowLayout, PlacesChildWidgetsInLines) {
    QWidget host;
    auto* layout = new FlowLayout(&host, {6, 6, FlowAlignment::Top});
    std::vector<QWidget*> children;
    for (int i = 0; i < 3; ++i) {
        auto* child = new QWidget;
        child->setFixedSize(40, 20);
        layout->addWidget(child);
        children.push_back(child);
    }
    EXPECT_EQ(layout->heightForWidth(100), 46);
    layout->setGeometry(QRect(10, 5, 100, 46));
    EXPECT_EQ(children[1]->geometry(), QRect(56, 5, 40, 20));
    EXPECT_EQ(children[2]->geometry(), QRect(10, 31, 40, 20));
}

double fixedHeight(int, double) { return 50; }

TEST(TileGridModel, ColumnsFollowTheWidth) {
    struct Case {
        int tiles;
        double width;
        TileSpec spec;
        int columns;
    } cases[] = {
        {6, 640, {150, 12, false}, 4},
        {2, 1000, {200, 10, true}, 4},
        {2, 1000, {200, 10, false}, 2},
        {0, 500, {100, 8, false}, 1},
        {3, std::nan(""), {100, 8, false}, 3},
        {3, 50, {100, 8, false}, 1},  // narrower than one column
        {3, 0, {100, 8, false}, 3},
        // Balanced: wrapped rows even out; a band that fits keeps its columns.
        {8, 1000, {150, 12, true, true}, 4},
        {7, 1000, {150, 12, true, true}, 4},
        {13, 1000, {150, 12, true, true}, 5},
        {3, 1000, {150, 12, true, true}, 6},
        {8, 1000, {150, 12, true, false}, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tileColumns(c.tiles, c.width, c.spec), c.columns) << c.tiles << " tiles at " << c.width;
}

TEST(TileGridModel, ArrangesRowsAndColumnWidths) {
    auto six = arrangeTiles(std::vector<int>(6, 1), 640.0, {150, 12, false}, fixedHeight);
    EXPECT_EQ(six.columns, 4);
    EXPECT_EQ(six.columnWidth, 151);
    EXPECT_EQ(six.placements[3], (TileSlot{0, 3, 1}));
    EXPECT_EQ(six.placements[4], (TileSlot{1, 0, 1}));
    EXPECT_EQ(six.height, 112);

    EXPECT_EQ(arrangeTiles({1, 1}, 1000.0, {200, 10, true}, fixedHeight).columnWidth, 242.5);
    EXPECT_EQ(arrangeTiles({1, 1}, 1000.0, {200, 10, false}, fixedHeight).columnWidth, 495);

    auto empty = arrangeTiles({}, 300.0, {100, 8, false}, fixedHeight);
    EXPECT_EQ(empty.width, 300);
    EXPECT_EQ(empty.height, 0);

    auto ideal = arrangeTiles(std::vector<int>(5, 1), std::nullopt, {100, 8, false}, fixedHeight);
    EXPECT_EQ(ideal.width, 532);
    EXPECT_EQ(ideal.columns, 5);
    EXPECT_EQ(ideal.rowHeights.size(), 1u);
}

TEST(TileGridModel, SpansWrapAndAreHeldToTheColumns) {
    std::vector<TileSlot> expected{{0, 0, 2}, {1, 0, 3}, {2, 0, 1}, {2, 1, 2}};
    EXPECT_EQ(tileSlots({2, 7, 0, 2}, 3), expected);
    // A row is as high as its highest tile, measured at its own span's width.
    auto arrangement =
        arrangeTiles({1, 2}, 210.0, {100, 10, false}, [](int, double width) { return width > 150 ? 80.0 : 30.0; });
    EXPECT_EQ(arrangement.rowHeights, (std::vector<double>{30, 80}));
}

TEST(WidthReporting, OnlyChangesOverHalfAPointCount) {
    EXPECT_FALSE(widthChangeCounts(320, 320.3));
    EXPECT_FALSE(widthChangeCounts(320, 320.5));
    EXPECT_TRUE(widthChangeCounts(320, 320.6));
    EXPECT_TRUE(widthChangeCounts(320, 300));
    EXPECT_FALSE(widthChangeCounts(320, std::nan("")));
}

TEST(WidthReporting, HeroCarPhotoWidthBands) {
    struct Case {
        bool compact;
        double width;
        double expected;
    } cases[] = {
        {false, 0, 214},    {false, 226, 365},  {false, 646, 435},  {false, 800, 290}, {false, 900, 300},
        {false, 1000, 400}, {false, 1306, 470}, {false, -294, 310}, {true, 1400, 270}, {false, std::nan(""), 310},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(heroCarPhotoWidth(c.compact, c.width), c.expected) << c.width;
}

}  // namespace
}  // namespace qv::design
