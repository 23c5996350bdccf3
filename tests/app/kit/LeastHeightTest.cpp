// A row's least height is the one it takes on one line: layouts ask
// heightForWidth for the width they give, and a least height measured at the
// narrowest width would hold a column of cards taller than its rows at every
// width, leaving empty room below them in a scroll area.

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <functional>

#include "app/kit/CardTitle.h"
#include "app/kit/StatRows.h"

namespace qv::design {
namespace {

TEST(LeastHeight, AColumnOfRowsIsNoTallerThanItsRowsAtAWideWidth) {
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
    };
    const Case cases[] = {
        {"a card title with a note, stacked only when narrow",
         [] { return new QVCardTitle(QStringLiteral("Battery cells"), QStringLiteral("17 mV spread")); }},
        {"a label and value that wrap only when narrow",
         [] { return new KVRow(QStringLiteral("Estimated at rated range"), QStringLiteral("353 km · as rated")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* row = c.make();
        layout->addWidget(row);
        constexpr int kWide = 700;
        EXPECT_LE(layout->minimumSize().height(), layout->heightForWidth(kWide));
        EXPECT_GE(row->heightForWidth(40), row->heightForWidth(kWide)) << "narrow, it still stacks or wraps";
    }
}

}  // namespace
}  // namespace qv::design
