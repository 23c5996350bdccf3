#include <gtest/gtest.h>

#include <QApplication>

#include "KitTestEvents.h"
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
