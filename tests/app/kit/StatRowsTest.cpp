#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <limits>

#include "app/design/Appearance.h"
#include "app/kit/KeyValueParts.h"
#include "app/kit/StatRows.h"

namespace qv::design {
namespace {

TEST(KeyValueParts, SplitsAtTheFirstSpacedDotUnlessANoteWins) {
    struct Case {
        const char* why;
        QString value;
        std::optional<QString> note;
        QString head;
        std::optional<QString> tail;
        bool tailIsNote;
    };
    const Case cases[] = {
        {"a spaced dot splits", QStringLiteral("12.4 kWh · 86 %"), std::nullopt, QStringLiteral("12.4 kWh"),
         QStringLiteral("· 86 %"), false},
        {"only the first dot splits", QStringLiteral("a · b · c"), std::nullopt, QStringLiteral("a"),
         QStringLiteral("· b · c"), false},
        {"a dot without a space after it stays", QStringLiteral("a ·b"), std::nullopt, QStringLiteral("a ·b"),
         std::nullopt, false},
        {"a bare dot stays", QStringLiteral("a·b"), std::nullopt, QStringLiteral("a·b"), std::nullopt, false},
        {"a note wins over the dot", QStringLiteral("a · b"), QStringLiteral("est."), QStringLiteral("a · b"),
         QStringLiteral("est."), true},
        {"an empty note counts as absent", QStringLiteral("a · b"), QString(), QStringLiteral("a"),
         QStringLiteral("· b"), false},
        {"an empty value", QString(), std::nullopt, QString(), std::nullopt, false},
    };
    for (const auto& c : cases) {
        const KeyValueParts parts = splitKeyValue(c.value, c.note);
        EXPECT_EQ(parts.head, c.head) << c.why;
        EXPECT_EQ(parts.tail, c.tail) << c.why;
        EXPECT_EQ(parts.tailIsNote, c.tailIsNote) << c.why;
        EXPECT_EQ(parts.whole, c.value) << c.why;
    }
}

TEST(KeyValueParts, LayoutFallsBackFromOneLineToColumn) {
    // label 60, gap 32: one line needs 60 + 32 + 100, stacked 60 + 32 + 70.
    EXPECT_EQ(chooseKeyValueLayout(192, 60, 100, 70), KeyValueLayout::OneLine);
    EXPECT_EQ(chooseKeyValueLayout(191, 60, 100, 70), KeyValueLayout::Stacked);
    EXPECT_EQ(chooseKeyValueLayout(162, 60, 100, 70), KeyValueLayout::Stacked);
    EXPECT_EQ(chooseKeyValueLayout(161, 60, 100, 70), KeyValueLayout::Column);
    EXPECT_EQ(chooseKeyValueLayout(0, 60, 100, 70), KeyValueLayout::Column);
}

TEST(KeyValueParts, BarFillIsClamped) {
    EXPECT_EQ(barFillWidth(200, -0.2), 0);
    EXPECT_EQ(barFillWidth(200, 1.7), 200);
    EXPECT_EQ(barFillWidth(200, 0.25), 50);
    EXPECT_EQ(barFillWidth(200, std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(KVRow, NarrowRowsStackThenDropTheLabelAbove) {
    KVRow row(QStringLiteral("Energy added"), QStringLiteral("12.4 kWh · 86 %"));
    const int wide = row.sizeHint().width();
    EXPECT_EQ(row.layoutAt(wide), KeyValueLayout::OneLine);
    EXPECT_EQ(row.layoutAt(wide - 30), KeyValueLayout::Stacked);
    EXPECT_EQ(row.layoutAt(60), KeyValueLayout::Column);
    // Each fallback is taller than the one before.
    EXPECT_LT(row.heightForWidth(wide), row.heightForWidth(wide - 30));
    EXPECT_LT(row.heightForWidth(wide - 30), row.heightForWidth(60));
}

// A row narrower than its column (a fixed or maximum width) is as tall as its
// wrapped value needs at its own width, so the last line is not cut off.
TEST(KVRow, ARowNarrowerThanItsColumnKeepsItsWrappedValue) {
    for (Appearance appearance : {Appearance::Light, Appearance::Art, Appearance::Space}) {
        ScopedAppearance scoped(appearance);
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        auto* row = new KVRow(QStringLiteral("Location"), QStringLiteral("Parking garage at the station · level 2"));
        row->setFixedWidth(200);
        layout->addWidget(row);
        column.resize(420, 400);
        column.show();
        layout->activate();
        EXPECT_GE(row->height(), row->heightForWidth(row->width())) << appearanceName(appearance);
        // The case needs a value that wraps at 200 but not at the column's width.
        KVRow free(QStringLiteral("Location"), QStringLiteral("Parking garage at the station · level 2"));
        EXPECT_GT(free.heightForWidth(200), free.heightForWidth(404));
    }
}

// A row keeps its measures between layout passes; a new value, or an
// appearance with other fonts, must be measured again, as a new row would be.
TEST(KVRow, KeptMeasuresFollowTheValueAndTheAppearance) {
    const QString label = QStringLiteral("Location");
    const QString longValue = QStringLiteral("Parking garage at the station · level 2");
    constexpr int kWidth = 200;
    ScopedAppearance light(Appearance::Light);
    KVRow row(label, QStringLiteral("Home"));
    const QSize shortHint = row.sizeHint();
    const int shortHeight = row.heightForWidth(kWidth);

    row.setValue(longValue);
    KVRow fresh(label, longValue);
    EXPECT_EQ(row.sizeHint(), fresh.sizeHint());
    EXPECT_EQ(row.heightForWidth(kWidth), fresh.heightForWidth(kWidth));
    EXPECT_GT(row.heightForWidth(kWidth), shortHeight);
    EXPECT_GT(row.sizeHint().width(), shortHint.width());

    const QSize lightHint = row.sizeHint();
    ScopedAppearance art(Appearance::Art);
    KVRow freshArt(label, longValue);
    ASSERT_NE(freshArt.sizeHint(), lightHint);  // else the fonts would not tell the appearances apart
    EXPECT_EQ(row.sizeHint(), freshArt.sizeHint());
    EXPECT_EQ(row.heightForWidth(kWidth), freshArt.heightForWidth(kWidth));
}

}  // namespace
}  // namespace qv::design
