#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "KitTestEvents.h"
#include "app/design/Appearance.h"
#include "app/design/Palette.h"
#include "app/kit/KitButtons.h"
#include "app/kit/SearchField.h"
#include "support/TestHome.h"

namespace qv::design {
namespace {

TEST(SearchField, ClearButtonFollowsTheTextAndClearingKeepsFocus) {
    qv::test::TestHome home;
    QWidget window;
    auto* field = new SearchField(QStringLiteral("Filter"), &window);
    field->resize(field->sizeHint());
    window.show();
    QStringList written;
    QObject::connect(field, &SearchField::textWritten, [&](const QString& text) { written << text; });
    EXPECT_FALSE(field->clearButtonShown());
    EXPECT_EQ(field->lineEdit()->placeholderText(), QStringLiteral("Filter"));

    field->lineEdit()->setFocus();
    test::type(field->lineEdit(), QStringLiteral("ab"));
    EXPECT_TRUE(field->clearButtonShown());
    const bool focusedBefore = field->isFocused();
    field->clearButton()->click();
    EXPECT_FALSE(field->clearButtonShown());
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->isFocused(), focusedBefore);

    EXPECT_EQ(written, (QStringList{QStringLiteral("a"), QStringLiteral("ab"), QString()}));

    // Return triggers nothing; setting the text from the owner emits nothing.
    test::key(field->lineEdit(), Qt::Key_Return);
    field->setText(QStringLiteral("x"));
    EXPECT_EQ(written.size(), 3);
    EXPECT_TRUE(field->clearButtonShown());
}

// The ink the field's text is drawn in: of the pixels under its text, the one
// farthest from the field's own fill.
QColor drawnInk(SearchField* field) {
    const QImage whole = field->grab().toImage();
    const QColor fill = whole.pixelColor(whole.width() / 2, 6);
    const QImage image = whole.copy(field->lineEdit()->geometry());
    QColor ink = fill;
    int farthest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d =
                std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) + std::abs(c.blue() - fill.blue());
            if (d > farthest) farthest = d, ink = c;
        }
    return ink;
}

TEST(SearchField, TypedTextTakesTheInkOfTheAppearanceChosenAfterIt) {
    qv::test::TestHome home;
    const QString before = AppearancePreference::instance().text();
    struct Case {
        const char* from;
        const char* to;
    };
    for (const Case& c : {Case{"space", "light"}, Case{"light", "space"}, Case{"dark", "art"}}) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        AppearancePreference::instance().set(c.from);
        QWidget window;
        auto* field = new SearchField(QStringLiteral("Filter"), &window);
        field->resize(field->sizeHint());
        window.show();
        field->setText(QStringLiteral("MMMM"));
        AppearancePreference::instance().set(c.to);
        const QColor expected = titleInk().resolved();
        const QColor ink = drawnInk(field);
        EXPECT_LE(std::abs(ink.lightness() - expected.lightness()), 40)
            << "drawn " << ink.name().toStdString() << ", ink " << expected.name().toStdString();
    }
    AppearancePreference::instance().set(before.toStdString());  // other tests expect the default
}

TEST(KitButtons, GhostButtonHoverAndSmallRadius) {
    EXPECT_EQ(smallButtonRadius(design::Appearance::Art), 4);
    EXPECT_EQ(smallButtonRadius(design::Appearance::Space), 6);
    EXPECT_EQ(smallButtonRadius(design::Appearance::Light), 7);

    GhostButton plain(QStringLiteral("Check again"));
    GhostButton withSymbol(QStringLiteral("Check again"), QStringLiteral("arrow.clockwise"));
    // The symbol adds its width and the 5 pt gap; without it there is no leading gap.
    EXPECT_EQ(withSymbol.sizeHint().width() - plain.sizeHint().width(), 16);
    EXPECT_EQ(plain.sizeHint().height(), 28);

    int runs = 0;
    QObject::connect(&plain, &QAbstractButton::clicked, [&] { ++runs; });
    plain.resize(plain.sizeHint());
    test::click(&plain, QPointF(plain.rect().center()));
    test::click(&plain, QPointF(plain.rect().center()));
    EXPECT_EQ(runs, 2);

    EditButton edit(QStringLiteral("Edit"));
    EXPECT_EQ(edit.sizeHint().height(), 44);
}

}  // namespace
}  // namespace qv::design
