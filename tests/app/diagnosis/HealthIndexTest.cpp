// The hero's health index, its verdict, the brick row and its texts.

#include <gtest/gtest.h>

#include "DiagnosisTestSupport.h"
#include "app/diagnosis/HealthIndex.h"

namespace qv::app::pages {
namespace {

using design::QVTone;

TEST(HealthIndex, OneScorePerKnownInput) {
    struct Case {
        HeroFigures hero;
        std::vector<double> scores;
    };
    const auto spread = [](int mv) {
        HeroFigures h;
        h.spread = mv;
        return h;
    };
    const auto hot = [](double t, bool busy) {
        HeroFigures h;
        h.tMax = t;
        h.busy = busy;
        return h;
    };
    const auto iso = [](double k) {
        HeroFigures h;
        h.iso = k;
        return h;
    };
    const auto health = [](double p) {
        HeroFigures h;
        h.batteryPercent = p;
        return h;
    };
    const Case cases[] = {
        {HeroFigures{}, {}},      {spread(79), {1.0}},     {spread(80), {0.55}},   {spread(149), {0.55}},
        {spread(150), {0.2}},     {spread(-3), {1.0}},     {hot(50, true), {0.7}}, {hot(58, true), {0.35}},
        {hot(45, false), {0.75}}, {hot(55, false), {0.4}}, {iso(500), {0.6}},      {iso(2000), {1.0}},
        {iso(499), {0.2}},        {health(95), {1.0}},     {health(60), {0.2}},    {health(77.5), {0.5}},
    };
    for (const auto& c : cases) EXPECT_EQ(healthScores(c.hero), c.scores);
}

TEST(HealthIndex, VerdictBoundsAndOneRounding) {
    EXPECT_EQ(healthVerdict(std::nullopt), (Verdict{QVTone::Neutral, "gathering data"}));
    EXPECT_EQ(healthVerdict(0.851).text, "everything checks out");
    EXPECT_EQ(healthVerdict(0.85).text, "worth keeping an eye on");
    EXPECT_EQ(healthVerdict(0.6), (Verdict{QVTone::Critical, "needs attention"}));

    // The number on the ring and the spoken one agree.
    EXPECT_EQ(healthIndexNumber(0.846), 85);
    EXPECT_EQ(healthSpokenLabel(0.846), "Health index 85 out of 100, worth keeping an eye on");
    EXPECT_EQ(healthSpokenLabel(std::nullopt), "Health index unknown out of 100, gathering data");

    HeroFigures hero;
    hero.batteryPercent = 95;
    EXPECT_EQ(healthIndex(hero), 1.0);
    hero.spread = 150;  // (1 + 0.2) / 2
    EXPECT_DOUBLE_EQ(*healthIndex(hero), 0.6);
}

TEST(HealthIndex, BricksFollowTheSpread) {
    for (const auto& brick : heroBricks(std::nullopt)) {
        EXPECT_DOUBLE_EQ(brick.height, 0.46);
        EXPECT_FALSE(brick.hot);
    }
    const auto uneven = heroBricks(81);
    std::vector<int> hot;
    for (int i = 0; i < 24; ++i)
        if (uneven[std::size_t(i)].hot) hot.push_back(i);
    EXPECT_EQ(hot, (std::vector<int>{1, 12, 18, 23}));
    for (const auto& brick : heroBricks(80)) EXPECT_FALSE(brick.hot);
    const auto full = heroBricks(400);
    EXPECT_DOUBLE_EQ(full[0].height, 0.46);
    EXPECT_NEAR(full[1].height, 0.725, 0.001);
    EXPECT_NEAR(full[18].height, 0.169, 0.001);
}

TEST(HealthIndex, PackAndMotorTexts) {
    const testing::EnglishTexts english;
    EXPECT_EQ(heroPackPowerText(12.3), "\u221212.3 kW out");
    EXPECT_EQ(heroPackPowerText(-7.2), "+7.2 kW in");
    EXPECT_EQ(heroPackPowerText(-0.03), "0.03 kW at rest");
    EXPECT_EQ(heroPackPowerText(0.05), "0.05 kW at rest");

    EXPECT_EQ(heroMotorValueText({"Front", 1, 0, true, {}}), "idle");
    EXPECT_EQ(heroMotorValueText({"Front", 12, std::nullopt, false, {}}), "12 A");
    EXPECT_EQ(heroMotorValueText({"Front", 12, -0.2, false, {}}), "0.2 kW");
    EXPECT_EQ(heroMotorValueText({"Front", 12, -0.31, false, {}}), "+0.3 kW");

    EXPECT_EQ(temperatureStripPosition(-20), 0);
    EXPECT_EQ(temperatureStripPosition(60), 1);
    EXPECT_EQ(temperatureStripPosition(25), 0.5);
}

TEST(HealthIndex, FactsSetTheirValuesApartFromTheirSuffixes) {
    const testing::EnglishTexts english;
    const auto figures = [](std::optional<int> spread, std::optional<double> energy, std::optional<double> kw) {
        HeroFigures h;
        h.spread = spread;
        h.energyRemaining = energy;
        h.packKw = kw;
        return h;
    };
    struct Case {
        HeroFigures hero;
        std::vector<HeroFact> facts;
    };
    const Case cases[] = {
        {figures(std::nullopt, std::nullopt, std::nullopt), {{"", "cell spread \u2014"}}},
        {figures(0, std::nullopt, std::nullopt), {{"0 mV", " cell spread"}}},
        {figures(19, 41.84, 12.3),
         {{"19 mV", " cell spread"}, {"41.8 kWh", " in the pack"}, {"\u221212.3 kW", " out"}}},
        {figures(std::nullopt, std::nullopt, -7.2), {{"", "cell spread \u2014"}, {"+7.2 kW", " in"}}},
        {figures(5, 0, 0.05), {{"5 mV", " cell spread"}, {"0 kWh", " in the pack"}, {"0.05 kW", " at rest"}}},
    };
    for (const auto& c : cases) {
        const auto facts = heroFacts(c.hero);
        EXPECT_EQ(facts, c.facts);
        // The two parts together read as the pack power text on its own.
        if (c.hero.packKw) {
            EXPECT_EQ(facts.back().value + facts.back().suffix, heroPackPowerText(*c.hero.packKw));
        }
    }
}

TEST(HealthIndex, HeroMotorsNameTheHeatSinkTemperature) {
    const testing::EnglishTexts english;
    const Latest latest = testing::liveValues(R"({"DiMotorCurrentF":80,"DiHeatsinkTF":40,"DiStatorTempF":90})");
    DiagnosisInputs in;
    in.latest = &latest;
    in.settings = testing::metric();
    const auto hero = heroFigures(in);
    ASSERT_EQ(hero.motors.size(), 1u);
    EXPECT_EQ(hero.motors[0].heatText, "40 \u00b0C");
    EXPECT_FALSE(hero.fahrenheit);
}

}  // namespace
}  // namespace qv::app::pages
