// Figures that change in place keep their width and their digits' places,
// in the display face whose digits are proportional and in one whose digits
// are even already.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/design/Appearance.h"
#include "app/design/Fonts.h"
#include "app/design/TabularDigits.h"
#include "app/design/TypeRoles.h"

namespace qv::design {
namespace {

QImage drawn(const QFont& font, const QString& text, Qt::Alignment align) {
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    drawTabularText(painter, QRectF(image.rect()), align | Qt::AlignVCenter, text);
    return image;
}

// The columns from `x` to the right edge alike in both pictures.
bool sameFrom(const QImage& a, const QImage& b, int x) {
    return a.copy(x, 0, a.width() - x, a.height()) == b.copy(x, 0, b.width() - x, b.height());
}

TEST(TabularDigits, EveryDigitTakesTheWidestDigitsCell) {
    for (const Appearance appearance : {Appearance::Space, Appearance::Light}) {
        SCOPED_TRACE(std::string(appearanceName(appearance)));
        ScopedAppearance scoped(appearance);
        const QFont font = displayFont(type::kFigureMedium, QFont::Bold);
        const qreal ones = tabularAdvance(font, QStringLiteral("111"));
        EXPECT_EQ(ones, tabularAdvance(font, QStringLiteral("888")));
        EXPECT_EQ(tabularAdvance(font, QStringLiteral("12 kW")), tabularAdvance(font, QStringLiteral("98 kW")));
        EXPECT_GE(ones, QFontMetricsF(font).horizontalAdvance(QStringLiteral("111")));
        // Right-aligned, the last digit stands where it stood whatever came before it.
        const QImage ten = drawn(font, QStringLiteral("10"), Qt::AlignRight);
        const QImage eighty = drawn(font, QStringLiteral("80"), Qt::AlignRight);
        const int lastCell = 200 - int(std::ceil(tabularAdvance(font, QStringLiteral("0"))));
        EXPECT_TRUE(sameFrom(ten, eighty, lastCell));
    }
}

// The display face of the space look is the one whose digits differ: the
// case above shows something there.
TEST(TabularDigits, TheSpaceDisplayFaceHasProportionalDigits) {
    ScopedAppearance space(Appearance::Space);
    const QFontMetricsF metrics(displayFont(type::kFigureMedium, QFont::Bold));
    EXPECT_LT(metrics.horizontalAdvance(QStringLiteral("111")), metrics.horizontalAdvance(QStringLiteral("888")));
}

}  // namespace
}  // namespace qv::design
