// The hero's arrangement, texts, badges and banners as plain values.

#include <gtest/gtest.h>

#include "app/dashboard/HeroModel.h"
#include "app/dashboard/HeroViews.h"

namespace qv::app::pages {
namespace hero_model_test {

using design::QVTone;

Latest latestWith(const std::string& json) { return fromJson<Latest>(Json::parse(R"({"data":)" + json + "}")); }

TEST(HeroModel, ArrangementAndMinimumHeightFollowThePageWidth) {
    struct Case {
        double width;
        bool wide;
        double minHeight;
    };
    const Case cases[] = {
        {1000, true, 173},        {900, true, 136.75},   {700, true, 131.125},
        {500, false, 208.6875},   {0, false, 118},  // the column not measured yet: the ring's minimum
        {645.5, false, 208.6875}, {646, true, 208.6875},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heroIsWide(c.width), c.wide) << c.width;
        EXPECT_DOUBLE_EQ(heroMinHeight(c.width), c.minHeight) << c.width;
    }
    EXPECT_EQ(heroRowSpacing(899), 22);
    EXPECT_EQ(heroRowSpacing(900), 30);
    EXPECT_EQ(heroRingSize(646), 128);
    EXPECT_EQ(heroRingSize(645.5), 118);
}

// The line keeps its pieces' widths between layouts, and measures a new line
// anew: it wraps part by part as the width shrinks.
TEST(HeroModel, SpecsLineWrapsAndMeasuresEachNewLine) {
    SpecsLineView view;
    view.setLine({"5YJ3E7EB2NF000001", {"Model 3 Long Range", "v2024.8", "12,345 km"}});
    const int oneLine = view.heightForWidth(4000);
    EXPECT_GT(oneLine, 0);
    EXPECT_GT(view.heightForWidth(120), 2 * oneLine);
    EXPECT_EQ(view.heightForWidth(4000), oneLine);  // measured again from what it kept
    view.setLine({std::nullopt, {"v2024.8"}});
    EXPECT_EQ(view.heightForWidth(120), oneLine);
    EXPECT_EQ(view.text(), "v2024.8");
}

TEST(HeroModel, ModelNamesFromTheCarType) {
    struct Case {
        const char* type;
        std::optional<std::string> name;
    };
    const Case cases[] = {{"ModelY", "Model Y"},   {"MODELY", "Model Y"}, {"lychee", "Model S"},
                          {"tamarind", "Model X"}, {"model3", "Model 3"}, {"Roadster", std::nullopt}};
    for (const Case& c : cases) {
        const Latest latest = latestWith(std::string(R"({"CarType":{"v":")") + c.type + R"("}})");
        EXPECT_EQ(heroModelName(&latest), c.name) << c.type;
    }
    EXPECT_EQ(heroModelName(nullptr), std::nullopt);
}

TEST(HeroModel, SpecsLineAndTitle) {
    Vehicle car;
    car.vin = "5YJ3E7EB2NF000001";
    const Latest latest = latestWith(
        R"({"CarType":{"v":"model3"},"Trim":{"v":"LR"},"Version":{"v":"2024.8.7 abc123"},"Odometer":{"v":1000}})");
    const SpecsLine line = specsLine(&car, &latest, UnitChoice{true, false});
    EXPECT_EQ(line.vin, car.vin);
    EXPECT_EQ(line.rest, (std::vector<std::string>{"Model 3 LR", "v2024.8.7", "1,609 km"}));
    EXPECT_TRUE(specsLine(nullptr, nullptr, {}).empty());
    EXPECT_EQ(heroTitle(&car), car.vin) << "an empty name shows the VIN";
    car.name.wrappedValue = "Nova";
    EXPECT_EQ(heroTitle(&car), "Nova");
    EXPECT_EQ(heroTitle(nullptr), "\u2014");
}

TEST(HeroModel, ShareButtonCountsAccountsAndLinks) {
    Vehicle car;
    car.vin = "5YJ3E7EB2NF000001";
    car.shared_users = 2;
    EXPECT_EQ(shareButton(&car), (ShareButton{"Shared · 2", true, "Shared — 2 account(s), 0 link(s)"}));
    car.shared_users = 0;
    car.shared_links = 0;
    EXPECT_EQ(shareButton(&car), (ShareButton{"Share", false, "Not shared yet"}));
    car.shared_users = INT64_MAX;
    car.shared_links = INT64_MAX;
    EXPECT_EQ(shareButton(&car).title, "Shared · " + std::to_string(INT64_MAX)) << "a sum past the range holds";
}

TEST(HeroModel, StatusBadges) {
    Vehicle car;
    car.vin = "5YJ3E7EB2NF000001";
    BatteryHealth battery;
    struct Case {
        const char* why;
        std::optional<std::string> state;
        std::optional<double> percent;
        std::optional<std::string> confidence;
        std::vector<std::pair<std::string, QVTone>> badges;
    };
    const Case cases[] = {
        {"online", "online", std::nullopt, std::nullopt, {{"online", QVTone::Good}}},
        {"case counts", "Online", std::nullopt, std::nullopt, {{"Online", QVTone::Neutral}}},
        {"offline", "offline", 90, std::nullopt, {{"offline", QVTone::Critical}, {"Health 90%", QVTone::Good}}},
        {"just under 90",
         "asleep",
         89.96,
         std::nullopt,
         {{"asleep", QVTone::Neutral}, {"Health 90%", QVTone::Neutral}}},
        {"worn", "asleep", 79.9, std::nullopt, {{"asleep", QVTone::Neutral}, {"Health 79.9%", QVTone::Warning}}},
        {"unreliable", "asleep", 95, "unreliable", {{"asleep", QVTone::Neutral}}},
    };
    for (const Case& c : cases) {
        car.state = c.state;
        battery.percent = c.percent;
        battery.confidence = c.confidence;
        std::vector<std::pair<std::string, QVTone>> got;
        for (const auto& badge : statusBadges(&car, &battery, nullptr, 0, false))
            got.emplace_back(badge.text, badge.tone);
        EXPECT_EQ(got, c.badges) << c.why;
    }
    const auto none = statusBadges(nullptr, nullptr, nullptr, 0, false);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].text, "\u2014");
    EXPECT_TRUE(none[0].dot);

    car.state = "online";
    car.key_paired = false;
    car.antimold = fromJson<AntiMoldSummary>(Json::parse(R"({"running":true,"ends_at":1061000})"));
    const Latest blank = latestWith(R"({"SoftwareUpdateVersion":{"v":"   "}})");
    const auto badges = statusBadges(&car, nullptr, &blank, 1000, false);
    ASSERT_EQ(badges.size(), 3u);
    EXPECT_EQ(badges[1].text, "Anti Mold · 2 min") << "every begun minute counts";
    EXPECT_EQ(badges[2].kind, StatusBadge::Kind::pairing);
    const Latest update = latestWith(R"({"SoftwareUpdateVersion":{"v":"2024.14 "}})");
    EXPECT_EQ(statusBadges(nullptr, nullptr, &update, 0, false).back().text, "Update 2024.14 ");

    // Out of reach, no state reads as live: neither a green "online" nor a red "offline".
    for (const char* state : {"online", "offline", "asleep"}) {
        car.state = state;
        const auto stale = statusBadges(&car, nullptr, nullptr, 0, true).front();
        EXPECT_EQ(stale.text, std::string("last known: ") + state);
        EXPECT_EQ(stale.tone, QVTone::Neutral) << state;
        EXPECT_FALSE(stale.dot) << state;
    }
}

TEST(HeroModel, ConnectionBannersForAdministrators) {
    const Summary linked = fromJson<Summary>(Json::parse(R"({"tesla":{"connected":true}})"));
    const Summary unlinked = fromJson<Summary>(Json::parse(R"({"tesla":{"connected":false}})"));
    struct Case {
        const char* why;
        bool admin;
        const Summary* summary;
        std::optional<bool> apiOK;
        std::optional<std::string> title;
    };
    const Case cases[] = {
        {"members never", false, nullptr, false, std::nullopt},
        {"before the first summary", true, nullptr, std::nullopt, "Tesla not connected"},
        {"not yet reported", true, &linked, std::nullopt, std::nullopt},
        {"calls failing", true, &linked, false, "Tesla API unreachable"},
        {"calls fine", true, &linked, true, std::nullopt},
        {"not connected wins", true, &unlinked, false, "Tesla not connected"},
    };
    for (const Case& c : cases) {
        const auto banner = connectionBanner(c.admin, c.summary, c.apiOK);
        EXPECT_EQ(banner ? std::optional(banner->title) : std::nullopt, c.title) << c.why;
    }
}

}  // namespace hero_model_test
}  // namespace qv::app::pages
