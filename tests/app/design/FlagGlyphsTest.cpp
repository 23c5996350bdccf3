// Flags go where the fonts draw them and are left out where they would show
// as empty boxes; the words beside them stay.

#include <gtest/gtest.h>

#include "app/design/FlagGlyphs.h"

namespace qv::app::test {
namespace {

TEST(FlagGlyphs, OneGlyphTheFontsHave) {
    EXPECT_TRUE(design::drawsAsOneGlyph(QStringLiteral("A")));
    EXPECT_FALSE(design::drawsAsOneGlyph(QStringLiteral("AB"))) << "two glyphs are no one picture";
    // A private-use character of the last plane: no font has a glyph for it.
    EXPECT_FALSE(design::drawsAsOneGlyph(QString::fromUcs4(U"\U0010FFFD", 1)));
    EXPECT_FALSE(design::drawsAsOneGlyph(QString()));
}

TEST(FlagGlyphs, UndrawableFlagsAreLeftOutWithTheirSpace) {
    const QString germany = QStringLiteral("\U0001F1E9\U0001F1EA");
    const QString britain = QStringLiteral("\U0001F1EC\U0001F1E7");
    // Only Germany's flag draws here.
    const auto onlyGermany = [&](const QString& flag) { return flag == germany; };
    const std::pair<QString, QString> cases[] = {
        {germany + QStringLiteral(" Germany"), germany + QStringLiteral(" Germany")},
        {britain + QStringLiteral(" GBP \u2014 British pound"), QStringLiteral("GBP \u2014 British pound")},
        {britain + QStringLiteral("  two spaces"), QStringLiteral(" two spaces")},
        {britain, QString()},
        {QStringLiteral("\u2014 10.0.0.1"), QStringLiteral("\u2014 10.0.0.1")},
        {QStringLiteral("caf\u00e9 \U0001F600"), QStringLiteral("caf\u00e9 \U0001F600")},
        // A lone indicator is no flag: it stays as it came.
        {QStringLiteral("\U0001F1E9 x"), QStringLiteral("\U0001F1E9 x")},
        {britain + germany + QStringLiteral(" pair"), germany + QStringLiteral(" pair")},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(design::withoutUndrawableFlags(text, onlyGermany), shown) << text.toStdString();
}

}  // namespace
}  // namespace qv::app::test
