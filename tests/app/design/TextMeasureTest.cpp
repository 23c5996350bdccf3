#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <algorithm>

#include "app/design/Fonts.h"
#include "app/design/TextMeasure.h"
#include "app/design/TextStyles.h"

namespace qv::design {
namespace {

QFont spaced(QFont font, qreal spacing) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// Every answer is Qt's own, asked twice: the second comes from the store
// and must be the first, for fonts that differ only in what the store's key
// has to tell apart (letter spacing, weight, size).
TEST(TextMeasure, AnswersAreQtsOwnForEveryFontAndBox) {
    const QFont body = brandFont(false, 13, QFont::Normal);
    struct Case {
        const char* name;
        QFont font;
        QString text;
    };
    const Case cases[] = {
        {"body", body, QStringLiteral("Rated range")},
        {"wider spaced", spaced(body, 1.5), QStringLiteral("Rated range")},
        {"heavier", brandFont(false, 13, QFont::DemiBold), QStringLiteral("Rated range")},
        {"larger", brandFont(false, 17, QFont::Normal), QStringLiteral("Rated range")},
        {"display face", brandFont(true, 13, QFont::Bold), QStringLiteral("412 km")},
        // The arrow is drawn by a stand-in face.
        {"with a stand-in", body, QStringLiteral("AC input \u2192 battery")},
        {"empty", body, QString()},
    };
    const QRectF narrow(0, 0, 60, 1e6);
    const int wrap = Qt::TextWordWrap | Qt::AlignRight;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QFontMetricsF metrics(c.font);
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_DOUBLE_EQ(textAdvance(c.font, c.text), metrics.horizontalAdvance(c.text));
            EXPECT_EQ(textBounds(c.font, narrow, wrap, c.text), metrics.boundingRect(narrow, wrap, c.text));
            // The same text and font in another box is another question.
            EXPECT_EQ(textBounds(c.font, QRectF(0, 0, 400, 100), Qt::AlignLeft, c.text),
                      metrics.boundingRect(QRectF(0, 0, 400, 100), Qt::AlignLeft, c.text));
        }
    }
    const TextStyle upper{body, 0.5, true};
    EXPECT_DOUBLE_EQ(upper.advance(QStringLiteral("usable")),
                     QFontMetricsF(upper.spacedFont()).horizontalAdvance(upper.apply(QStringLiteral("usable"))));
}

// Live readings change every second: the store starts again rather than grow.
TEST(TextMeasure, TheStoreStaysBounded) {
    const QFont body = brandFont(false, 13, QFont::Normal);
    int most = 0;
    for (int reading = 0; reading < 10000; ++reading) {
        textAdvance(body, QString::number(reading) + QStringLiteral(" kW"));
        most = std::max(most, keptTextMeasures());
    }
    EXPECT_LE(most, 4096);
    EXPECT_GT(keptTextMeasures(), 0);
}

// A wrapped label keeps its heights per width only while its text, font and
// wrapping stay: each change is measured anew, as QLabel itself measures it.
TEST(TextMeasure, AWrappedLabelsHeightFollowsWhatItDependsOn) {
    const QString shortText = QStringLiteral("Open the link on a phone.");
    const QString longText = QStringLiteral(
        "Open the link on a phone with the car's app, follow its instructions, then check the key here.");
    qreal size = 13;
    StyledLabel label(
        shortText,
        [&size] {
            return TextStyle{brandFont(false, size, QFont::Normal), 0, false};
        },
        nullptr);
    label.setWordWrap(true);
    QLabel reference;
    reference.setTextFormat(Qt::PlainText);
    reference.setWordWrap(true);
    const auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        reference.setFont(label.font());
        reference.setText(label.text());
        reference.setMargin(label.margin());
        for (const int width : {80, 200, 80, 600})
            EXPECT_EQ(label.heightForWidth(width), reference.heightForWidth(width)) << width;
    };
    same("short text");
    label.setSourceText(longText);
    same("longer text");
    size = 20;
    label.restyle();
    same("larger font");
    label.setMargin(12);
    same("with a margin");
    label.setWordWrap(false);
    reference.setWordWrap(false);
    same("one line");
}

}  // namespace
}  // namespace qv::design
