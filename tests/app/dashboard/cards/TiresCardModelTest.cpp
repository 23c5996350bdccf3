// The tyre card: each tyre's verdict, the reference caption and the count
// of tyres the car reports low.

#include <gtest/gtest.h>

#include "CardsTestSupport.h"
#include "app/dashboard/cards/TiresCardModel.h"

namespace qv::app::pages {
namespace {

using testing::kImperial;
using testing::kMetric;
using testing::readings;

TEST(TiresCard, ToneAgainstTheAxlesColdPressure) {
    struct Case {
        const char* input;
        TyreTone tone;
    };
    const Case cases[] = {
        {R"({"TpmsRcpFront": 2.9, "TpmsPressureFl": 2.5})", TyreTone::Crit},   // −0.4 exactly, despite the doubles
        {R"({"TpmsRcpFront": 2.9, "TpmsPressureFl": 2.7})", TyreTone::Warn},   // −0.2
        {R"({"TpmsRcpFront": 2.9, "TpmsPressureFl": 3.25})", TyreTone::Warn},  // +0.35
        {R"({"TpmsRcpFront": 2.9, "TpmsPressureFl": 2.75})", TyreTone::Good},
        {R"({"TpmsRcpFront": 2.9, "TpmsPressureFl": 3.2})", TyreTone::Good},
        {R"({"TpmsRcpFront": 2.9, "TpmsPressureFl": 2.9, "TpmsSoftWarningFl": true})", TyreTone::Warn},
        {R"({"TpmsRcpFront": 2.9, "TpmsPressureFl": 2.4, "TpmsSoftWarningFl": true})", TyreTone::Crit},
        {R"({"TpmsRcpFront": 2.9, "TpmsPressureFl": "2.9"})", TyreTone::None},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        EXPECT_EQ(tireReading(&latest, "Fl").tone, c.tone) << c.input;
    }
    const Latest rear = readings(R"({"TpmsRcpFront": 2.0, "TpmsRcpRear": 3.1, "TpmsPressureRr": 3.0})");
    const TyreReading reading = tireReading(&rear, "Rr");
    EXPECT_NEAR(*reading.delta, -0.1, 1e-9);  // the rear tyre takes the rear axle's pressure
    EXPECT_EQ(tireReading(&rear, "Fl"), (TyreReading{"Fl", std::nullopt, std::nullopt, TyreTone::None}));
}

TEST(TiresCard, ReferenceCaptionNamesTheDefaultWheneverAnAxleUsesIt) {
    struct Case {
        const char* input;
        fields::UnitPreferences units;
        const char* caption;
    };
    const Case cases[] = {
        {R"({"TpmsPressureFl": 2.9, "TpmsRcpFront": 2.9, "TpmsRcpRear": 2.9})", kImperial,
         "recommended 42.1 front · 42.1 rear psi"},
        {R"({"TpmsPressureFl": 2.9, "CarType": "Cybertruck"})", kMetric,
         "recommended 3.5 front · 3.5 rear bar · door-card default"},
        // The front is the car's own figure but the rear falls back: still the default.
        {R"({"TpmsPressureFl": 2.9, "TpmsRcpFront": 2.9})", kMetric,
         "recommended 2.9 front · 2.9 rear bar · door-card default"},
        {R"({"TpmsPressureFl": 2.9, "TpmsRcpFront": 0, "TpmsRcpRear": 3.1})", kMetric,
         "recommended 2.9 front · 3.1 rear bar · door-card default"},
        {R"({"TpmsPressureFl": 2.9, "TpmsRcpFront": 3.0, "TpmsRcpRear": 3.1})",
         fields::UnitPreferences{"km", "C", "kPa"}, "recommended 300 front · 310 rear kPa"},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        const auto content = tiresCard(&latest, c.units);
        ASSERT_TRUE(content) << c.input;
        EXPECT_EQ(content->caption, c.caption) << c.input;
    }
}

TEST(TiresCard, LowTireCount) {
    struct Case {
        const char* input;
        std::int64_t count;
        std::optional<std::string> warning;
    };
    const Case cases[] = {
        {R"({"TpmsPressureFl": 2.9, "TpmsSoftWarnings": 2})", 2, "2 tires low on pressure"},
        {R"({"TpmsPressureFl": 2.9, "TpmsSoftWarnings": 0, "TpmsSoftWarningFl": true, "TpmsSoftWarningRr": true})", 2,
         "2 tires low on pressure"},
        {R"({"TpmsPressureFl": 2.9, "TpmsSoftWarnings": 1.9})", 1, "1 tire low on pressure"},
        {R"({"TpmsPressureFl": 2.9, "TpmsSoftWarnings": 1e300})", 0,
         std::nullopt},                                   // no whole number: the per-tyre count
        {R"({"TpmsPressureFl": 2.0})", 0, std::nullopt},  // a low tyre by delta is not the car's warning
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        EXPECT_EQ(lowTireCount(&latest), c.count) << c.input;
        EXPECT_EQ(tiresCard(&latest, kMetric)->lowWarning, c.warning) << c.input;
    }
}

TEST(TiresCard, NothingWithoutAPressureAndTextsInTheMembersUnit) {
    const Latest none = readings(R"({"TpmsRcpFront": 2.9})");
    EXPECT_FALSE(tiresCard(&none, kMetric));
    EXPECT_FALSE(tiresCard(nullptr, kMetric));
    const Latest latest = readings(R"({"TpmsPressureFl": 2.9, "TpmsPressureRr": 2.87})");
    const auto content = tiresCard(&latest, fields::UnitPreferences{"km", "C", "kPa"});
    ASSERT_TRUE(content);
    EXPECT_EQ(content->pressureTexts[0], "290");
    EXPECT_EQ(content->pressureTexts[1], "—");
    EXPECT_EQ(content->tyres[1].tone, TyreTone::None);  // still drawn, without a verdict
    EXPECT_EQ(tiresCard(&latest, kImperial)->pressureTexts[3], "41.6");
    EXPECT_EQ(tiresCard(&latest, kMetric)->pressureTexts[3], "2.9");
    EXPECT_EQ(doorCardPressure(nullptr), 2.9);
}

}  // namespace
}  // namespace qv::app::pages
