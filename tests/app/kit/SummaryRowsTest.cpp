#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/design/Appearance.h"
#include "app/kit/SummaryRows.h"
#include "app/kit/SummaryRowsModel.h"

namespace qv::design {
namespace {

SummaryCell cell(const char* label) { return {QStringLiteral("1"), std::nullopt, QString::fromUtf8(label)}; }

TEST(SummaryRowsModel, CompactKeepsPresentCellsInOrder) {
    EXPECT_TRUE(compactSummaryCells({std::nullopt, std::nullopt}).empty());
    const auto kept = compactSummaryCells({cell("a"), std::nullopt, cell("b")});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].label, QStringLiteral("a"));
    EXPECT_EQ(kept[1].label, QStringLiteral("b"));
}

TEST(SummaryRowsModel, TileColumnsFollowTheWidth) {
    struct Case {
        const char* why;
        qreal width;
        int tiles;
        bool fill;
        int columns;
    };
    const Case cases[] = {
        {"three of 120 with 2 pt gaps fit in 364", 364, 5, true, 3},
        {"one short of three", 363, 5, true, 2},
        {"narrower than one tile still gives one column", 50, 2, true, 1},
        {"fill keeps the columns for fewer tiles", 500, 2, true, 4},
        {"without fill the tiles take the row", 500, 2, false, 2},
    };
    for (const auto& c : cases) {
        const TileColumns grid = tileColumns(c.width, 120, 2, c.tiles, c.fill);
        EXPECT_EQ(grid.columns, c.columns) << c.why;
        EXPECT_NEAR(grid.tileWidth * grid.columns + 2 * (grid.columns - 1), c.width, 1e-9) << c.why;
    }
}

TEST(SummaryRowsModel, BalancedBandsNeverLeaveOneTileAlone) {
    struct Case {
        const char* why;
        qreal width;
        int tiles;
        int columns;
    };
    // Tiles of 120 with 2 pt gaps: n columns need 122 n - 2.
    const Case cases[] = {
        {"seven fit, eight tiles: two rows of four", 860, 8, 4},
        {"five fit: still two rows of four", 620, 8, 4},
        {"three fit: three rows, three, three and two", 370, 8, 3},
        {"all eight fit: one row", 974, 8, 8},
        {"more room than tiles: the tiles take the row", 1300, 8, 8},
        {"four fit, five tiles: three and two", 500, 5, 3},
        {"narrower than one tile: one column", 60, 8, 1},
    };
    for (const auto& c : cases) {
        const TileColumns grid = balancedTileColumns(c.width, 120, 2, c.tiles);
        EXPECT_EQ(grid.columns, c.columns) << c.why;
        EXPECT_NEAR(grid.tileWidth * grid.columns + 2 * (grid.columns - 1), c.width, 1e-9) << c.why;
    }
}

TEST(SummaryRowsModel, DateLinesFollowTheLocale) {
    const FormatContext us{"en_US", "UTC", {}};
    // 2025-12-15 21:41 UTC.
    const auto [date, time] = dateCellLines(1765834860000.0, us);
    EXPECT_EQ(date, QStringLiteral("Dec 15"));
    EXPECT_EQ(time, QStringLiteral("09:41\u202FPM"));
    const auto [deDate, deTime] = dateCellLines(1765834860000.0, {"de_DE", "UTC", {}});
    EXPECT_EQ(deDate, QStringLiteral("15. Dez."));
    EXPECT_EQ(deTime, QStringLiteral("21:41"));
    // No stamp is a dash; a stamp of 0 is a real time.
    EXPECT_EQ(dateCellLines(std::nullopt, us), std::make_pair(QStringLiteral("\u2014"), QString()));
    EXPECT_EQ(dateCellLines(0.0, us).first, QStringLiteral("Jan 1"));
}

TEST(SummaryRow, EmptyBandTakesNoRoomAndRowsShareHeights) {
    SummaryRow empty;
    EXPECT_TRUE(empty.isHidden());
    EXPECT_EQ(empty.heightForWidth(400), 0);

    SummaryRow band({cell("distance"), cell("a caption long enough to wrap over several lines"), cell("drives")});
    const auto rects = band.tileRects(364);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].height(), rects[1].height());
    EXPECT_EQ(rects[1].left(), rects[0].right() + 2);
}

// A long figure with its unit is drawn whole: it shrinks down to 0.7 of its
// type, and the band takes fewer, wider tiles rather than cut it.
TEST(SummaryRow, FiguresAndUnitsAreNeverCut) {
    for (Appearance appearance : {Appearance::Light, Appearance::Art, Appearance::Space}) {
        ScopedAppearance scoped(appearance);
        SummaryRow band({SummaryCell{"412", "km", "Distance"}, SummaryCell{"63.2", "kWh", "Energy used"},
                         SummaryCell{"9", std::nullopt, "Drives"}, SummaryCell{"1 234 567.8", "km", "A long figure"}});
        for (qreal width : {260.0, 364.0, 444.0, 600.0}) {
            SCOPED_TRACE(std::string(appearanceName(appearance)) + " " + std::to_string(int(width)));
            for (const auto& figure : band.figures(width)) {
                EXPECT_LE(figure.width, figure.room + 0.5);
                EXPECT_GE(figure.scale, 0.7);
            }
        }
    }
}

TEST(LogRow, FiguresKeepTheirWidthAndTheMainColumnGivesWay) {
    LogRow row({0.0, QStringLiteral("A long title that has to wrap in a narrow row"), std::nullopt,
                QStringLiteral("41.2 km"), QStringLiteral("6.1 kWh"), false, std::nullopt});
    const qreal wide = row.mainWidth(800);
    const qreal narrow = row.mainWidth(300);
    EXPECT_EQ(wide - narrow, 500);
    // The title wraps, up to two lines, then it is cut.
    EXPECT_GE(row.heightForWidth(300), row.heightForWidth(800));
    EXPECT_EQ(row.heightForWidth(200), row.heightForWidth(300));
}

// A row keeps the heights it gave, and measures again once the appearance
// (and with it the fonts) changes: a kept height is always the one a new row
// in the same appearance gives.
TEST(LogRow, KeptHeightsFollowTheAppearance) {
    const LogRow::Fields fields{0.0,
                                QStringLiteral("Home \u2192 A rather long destination name (12 km)"),
                                QStringLiteral("25m \u00b7 avg 30 mph"),
                                QStringLiteral("41.2 km"),
                                QStringLiteral("6.1 kWh"),
                                false,
                                std::nullopt};
    std::vector<int> widths;
    for (int width = 200; width <= 700; width += 25) widths.push_back(width);
    ScopedAppearance light(Appearance::Light);
    LogRow row(fields);
    for (int width : widths) row.heightForWidth(width);
    const int natural = row.sizeHint().width();
    bool differs = false;
    for (const Appearance appearance : {Appearance::Space, Appearance::Art, Appearance::Light}) {
        SCOPED_TRACE(std::string(appearanceName(appearance)));
        const LogRow before(fields);
        ScopedAppearance scoped(appearance);
        const LogRow fresh(fields);
        EXPECT_EQ(row.sizeHint(), fresh.sizeHint());
        differs = differs || fresh.sizeHint().width() != natural;
        for (int width : widths) {
            EXPECT_EQ(row.heightForWidth(width), fresh.heightForWidth(width)) << width;
            EXPECT_EQ(row.heightForWidth(width), fresh.heightForWidth(width)) << width << ", asked again";
            differs = differs || fresh.heightForWidth(width) != before.heightForWidth(width);
        }
    }
    EXPECT_TRUE(differs) << "the appearances measure alike: the case shows nothing";
}

// The one semibold stretch of the second line is painted in its ink, and the
// row is measured with it: a bolder word that no longer fits wraps in the
// measure exactly as it wraps on screen.
TEST(LogRow, TheSecondLinesEmphasisIsPaintedInItsInkAndMeasuredInItsWeight) {
    ScopedAppearance light(Appearance::Light);
    const QColor red(0xe3, 0x19, 0x37);
    LogRow::Fields plain{0.0,
                         QStringLiteral("Berlin"),
                         QStringLiteral("Supercharger \u00b7 20% \u2192 80% \u00b7 35m"),
                         QStringLiteral("41.2 kWh"),
                         std::nullopt,
                         true,
                         std::nullopt};
    LogRow::Fields emphasised = plain;
    emphasised.subEmphasis = LogRow::Fields::SubEmphasis{0, 12, Color(red)};

    const auto redPixels = [&](const LogRow::Fields& fields) {
        LogRow row(fields);
        row.resize(500, row.heightForWidth(500));
        QImage image(row.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        row.render(&image);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.red() > 180 && pixel.green() < 110 && pixel.blue() < 130) ++count;
            }
        return count;
    };
    EXPECT_EQ(redPixels(plain), 0);
    EXPECT_GT(redPixels(emphasised), 20);

    // At the width where the regular line just fits, the semibold one wraps.
    const LogRow plainRow(plain);
    const LogRow emphasisedRow(emphasised);
    int width = 200;
    while (width < 900 && plainRow.heightForWidth(width) != plainRow.heightForWidth(900)) ++width;
    ASSERT_LT(width, 900);
    EXPECT_GT(emphasisedRow.heightForWidth(width), plainRow.heightForWidth(width));
    EXPECT_EQ(emphasisedRow.heightForWidth(900), plainRow.heightForWidth(900));
}

}  // namespace
}  // namespace qv::design
