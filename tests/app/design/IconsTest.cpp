#include <gtest/gtest.h>

#include <QPixmap>
#include <QStyle>
#include <QSvgRenderer>
#include <memory>

#include "app/design/AppStyle.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"

namespace qv::design {
namespace {

struct Coverage {
    int opaque = 0;
    bool allTinted = true;
};

Coverage coverage(const QImage& image, const QColor& tint) {
    Coverage c;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor px = argb.pixelColor(x, y);
            if (px.alpha() == 0) continue;
            ++c.opaque;
            // Edge pixels keep partial alpha, but their colour is the tint.
            if (px.alpha() > 64 && (std::abs(px.red() - tint.red()) > 3 || std::abs(px.green() - tint.green()) > 3 ||
                                    std::abs(px.blue() - tint.blue()) > 3))
                c.allTinted = false;
        }
    }
    return c;
}

TEST(Icons, EveryListedSymbolHasABundledReadableSvg) {
    const auto& table = Icons::table();
    ASSERT_GT(table.size(), 150);
    for (auto it = table.begin(); it != table.end(); ++it) {
        QSvgRenderer renderer(it.value());
        EXPECT_TRUE(renderer.isValid()) << it.key().toStdString() << " -> " << it.value().toStdString();
    }
}

TEST(Icons, KnownSymbolRendersInTheTintAtTheRequestedPixelSize) {
    const QColor tint(0x2a, 0x78, 0xd6);
    const QImage image = Icons::image(QStringLiteral("bolt.fill"), 24, tint, 2.0);
    ASSERT_EQ(image.size(), QSize(48, 48));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    const Coverage c = coverage(image, tint);
    EXPECT_GT(c.opaque, 48 * 48 / 10);
    EXPECT_LT(c.opaque, 48 * 48);  // a glyph, not a filled square
    EXPECT_TRUE(c.allTinted);

    const QColor other(0xd0, 0x3b, 0x3b);
    EXPECT_TRUE(coverage(Icons::pixmap(QStringLiteral("bolt.fill"), 24, other).toImage(), other).allTinted);
    EXPECT_EQ(Icons::pixmap(QStringLiteral("bolt.fill"), 24, other).cacheKey(),
              Icons::pixmap(QStringLiteral("bolt.fill"), 24, other).cacheKey());
}

TEST(Icons, UnknownSymbolDrawsTheFallbackAndWarnsOncePerName) {
    const QColor tint(Qt::white);
    const int before = Icons::warnedCount();
    const QImage image = Icons::image(QStringLiteral("no.such.symbol"), 16, tint);
    EXPECT_EQ(image, Icons::fallbackImage(16, tint));
    EXPECT_GT(coverage(image, tint).opaque, 0);
    EXPECT_FALSE(Icons::isKnown(QStringLiteral("no.such.symbol")));
    Icons::image(QStringLiteral("no.such.symbol"), 32, tint);
    EXPECT_EQ(Icons::warnedCount(), before + 1);
    EXPECT_FALSE(Icons::pixmap(QStringLiteral("no.such.symbol"), 16, tint).isNull());
    EXPECT_TRUE(Icons::image(QStringLiteral("bolt.fill"), 0, tint).isNull());
}

TEST(Icons, IconRendersAtTheSizeAskedFor) {
    const QIcon icon = Icons::icon(QStringLiteral("house.fill"), Qt::black);
    EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
    const QImage disabled =
        icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    int maxAlpha = 0;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x) maxAlpha = std::max(maxAlpha, qAlpha(disabled.pixel(x, y)));
    EXPECT_LE(maxAlpha, 110);
    EXPECT_GT(maxAlpha, 0);
}

// The application style draws the menu bar's overflow arrow from the bundled
// symbols (no image file, so no format plugin is asked) and leaves every
// other stock icon to the platform's style.
TEST(Icons, AppStyleDrawsTheOverflowArrowAndForwardsTheRest) {
    const std::unique_ptr<QStyle> style(makeAppStyle());
    for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon arrow = style->standardIcon(which);
        ASSERT_FALSE(arrow.isNull());
        const Coverage drawn = coverage(arrow.pixmap(QSize(16, 16)).toImage(), QColor(subtitleInk()));
        EXPECT_GT(drawn.opaque, 8);
        EXPECT_TRUE(drawn.allTinted);
    }
    EXPECT_FALSE(style->standardIcon(QStyle::SP_DialogOkButton).isNull());
}

TEST(Icons, NamesListSkipsMalformedLines) {
    const QString text = QStringLiteral(
        "# comment\n"
        "bolt.fill bolt-fill\n"
        "\n"
        "car.fill   directions_car-fill  \n"
        "only.one\n"
        "too many words here\n"
        "evil ../../etc/passwd\n"  // the material name becomes a path
        "Upper.Case bolt\n");
    QStringList problems;
    const Icons::Table table = Icons::parseNames(text, QStringLiteral(":/icons"), &problems);
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.value(QStringLiteral("bolt.fill")), QStringLiteral(":/icons/bolt-fill.svg"));
    EXPECT_EQ(table.value(QStringLiteral("car.fill")), QStringLiteral(":/icons/directions_car-fill.svg"));
    EXPECT_EQ(problems.size(), 4);
}

}  // namespace
}  // namespace qv::design
