// A row's title keeps its places in the title ink and draws the arrow and the
// figures lighter: the stretches must cover exactly those parts.

#include <gtest/gtest.h>

#include "DriveTestSupport.h"
#include "app/drives/DriveRow.h"

namespace qv::app::pages {
namespace {

using app::testing::leg;

QString stretches(const DriveRowTexts& texts) {
    QStringList out;
    for (const auto& tone : texts.titleTones)
        out << (tone.faint ? QStringLiteral("faint[") : QStringLiteral("muted[")) +
                   texts.title.mid(tone.start, tone.length) + QStringLiteral("]");
    return out.join(QLatin1Char(' '));
}

TEST(DriveRow, TitleStretches) {
    Drive route = leg(1, 0);
    route.start_place = "Zürich", route.end_place = "Office";
    route.distance = 10, route.kwh = 2.5;
    Drive nowhere = leg(2, 30);
    nowhere.distance = 3;
    Drive named = leg(3, 60, 4), second = leg(4, 80, 4);
    named.trip_name = "Lake \u2192 weekend";
    struct Case {
        const char* name;
        DriveItem item;
        const char* title;
        const char* stretches;
    };
    const Case cases[] = {
        {"two places", route, "Zürich \u2192 Office (10 mi) \u00b7 250 Wh/mi",
         "faint[ \u2192 ] muted[ (10 mi)] muted[ \u00b7 250 Wh/mi]"},
        {"no places: the distance alone, in title ink", nowhere, "3 mi", ""},
        {"a name keeps its own arrow dark", Trip{{named, second}}, "Lake \u2192 weekend (0 mi)", "muted[ (0 mi)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto texts = driveRowTexts(c.item, std::nullopt, {});
        EXPECT_EQ(texts.title, QString::fromUtf8(c.title));
        EXPECT_EQ(stretches(texts), QString::fromUtf8(c.stretches));
    }
}

}  // namespace
}  // namespace qv::app::pages
