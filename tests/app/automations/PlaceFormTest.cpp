// The place editor's form: coordinates as typed, their range, the change
// snapshot, the address that goes with a save and the search gating.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/automations/AutomationList.h"
#include "app/automations/PlaceForm.h"
#include "app/automations/RuleValues.h"
#include "app/settings/RateNumbers.h"
#include "core/fields/GraphChoices.h"
#include "core/fields/ReadingText.h"
#include "core/model/Automation.h"
#include "core/text/FormatContext.h"
#include "support/DecimalCommaLocale.h"

namespace qv::app::pages {
namespace {

TEST(PlaceFormTest, CoordinatesMustReadWholeAndLieOnTheGlobe) {
    struct Case {
        const char* lat;
        const char* lon;
        bool valid;
    };
    for (const auto& c : std::vector<Case>{{"52.5", "13.4", true},
                                           {"-90", "180", true},
                                           {"+1e1", "-1.5E2", true},
                                           {"90.0001", "0", false},
                                           {"200", "0", false},
                                           {"0", "-180.5", false},
                                           {"52,5", "13.4", false},  // a decimal comma
                                           {" 52.5", "13.4", false},
                                           {"52.5 ", "13.4", false},
                                           {"", "13.4", false},
                                           {"nan", "0", false},
                                           {"inf", "0", false},
                                           {"1e999", "0", false}}) {
        EXPECT_EQ(validCoordinates(c.lat, c.lon).has_value(), c.valid) << c.lat << " " << c.lon;
    }
}

// Under a decimal-comma locale the form once filled in "48,858400" and then
// refused its own text.
TEST(PlaceFormTest, AStoredPlaceReadsBackUnderADecimalCommaLocale) {
    const qv::test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale installed";
    Place stored;
    stored.lat = 48.8584;
    stored.lon = 2.2945;
    const PlaceFormState form = placeFormOf(stored);
    EXPECT_EQ(form.lat, "48.858400");
    EXPECT_EQ(form.lon, "2.294500");
    const auto read = validCoordinates(form.lat, form.lon);
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->lat, 48.8584);
    EXPECT_EQ(carPositionNote(48.8584, -2.2945), "Using the car's current position (48.8584, -2.2945).");
}

// A radius reads as the member's locale writes whole metres: grouped, with a
// true minus on a malformed negative one and no sign on one cut to zero.
TEST(PlaceFormTest, RadiiInTheMembersForm) {
    struct Case {
        double metres;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {150, "150 m", "150 m"},
        {37.9, "37 m", "37 m"},  // cut toward zero
        {1500, "1,500 m", "1.500 m"},
        {4999.9, "4,999 m", "4.999 m"},
        {-0.5, "0 m", "0 m"},  // cut to zero from below
        {-12, "\u221212 m", "\u221212 m"},
    };
    for (const Case& c : cases) {
        qv::setDefaultFormatContextForTesting({"en_US", "UTC", {}});
        EXPECT_EQ(radiusLabel(c.metres), c.english) << c.metres;
        EXPECT_EQ(radiusText(c.metres), c.english) << c.metres;
        qv::setDefaultFormatContextForTesting({"de_DE", "UTC", {}});
        EXPECT_EQ(radiusLabel(c.metres), c.german) << c.metres;
        EXPECT_EQ(radiusText(c.metres), c.german) << c.metres;
    }
    qv::setDefaultFormatContextForTesting({});
    EXPECT_EQ(radiusText(std::nullopt), "150 m");
}

TEST(PlaceFormTest, SnapshotAddressAndNames) {
    Place stored;
    stored.id = 3;
    stored.name = "Office";
    stored.lat = 52.5074;
    stored.lon = 13.3904;
    stored.radius = 37.9;
    stored.address = "Friedrichstraße 68";
    auto form = placeFormOf(stored);
    EXPECT_EQ(form.lat, "52.507400");
    EXPECT_EQ(radiusLabel(form.radius), "37 m");
    const auto opened = placeSnapshot(form);
    form.name = "Office 2";
    EXPECT_NE(placeSnapshot(form), opened);
    form.name = "Office";
    EXPECT_EQ(placeSnapshot(form), opened);

    EXPECT_EQ(addressToKeep({52.507401, 13.3904}, std::nullopt, stored), "Friedrichstraße 68");
    EXPECT_FALSE(addressToKeep({52.5084, 13.3904}, std::nullopt, stored));
    GeocodeResult hit{"Tor", "Pariser Platz", 52.5163, 13.3777};
    EXPECT_EQ(addressToKeep({52.5163, 13.3777}, hit, stored), "Pariser Platz");

    const GeocodeResult bare{std::nullopt, std::nullopt, 1, 2};
    EXPECT_EQ(pickNote(bare), "Using that address.");
    EXPECT_EQ(pickedName("  ", bare), "");
    EXPECT_EQ(pickedName("Mine", hit), "Mine");
    EXPECT_EQ(pickedName("", hit), "Tor");
    EXPECT_EQ(savedPlaceName(""), "Place");
    EXPECT_EQ(savedPlaceName("  "), "  ");
}

TEST(PlaceFormTest, SearchesWaitForEnoughCharacters) {
    EXPECT_FALSE(searchText("Be", false));
    EXPECT_EQ(searchText(" Ber ", false), "Ber");
    EXPECT_EQ(searchText("Köl", false), "Köl");
    EXPECT_EQ(searchText("B", true), "B");
    EXPECT_FALSE(searchText("   ", true));
    EXPECT_EQ(searchStatusLine({true, false, false, true}), "Searching\u2026");
    EXPECT_EQ(searchStatusLine({false, true, true, true}), "Address lookup failed \u2014 try again.");
    EXPECT_EQ(searchStatusLine({false, false, true, true}), "Nothing found for that.");
    EXPECT_EQ(searchStatusLine({false, false, true, false}), "");
}

// Numbers written for another program or for a field that reads them back
// keep the point in a decimal-comma locale.
TEST(PointNumbers, ADecimalCommaLocaleKeepsThePoint) {
    struct Case {
        const char* what;
        std::function<std::string()> text;
        const char* expected;
    };
    const Case cases[] = {
        {"rule number", [] { return plainNumberText(4.46, {}); }, "4.5"},
        {"negative rule number", [] { return plainNumberText(-12.25, {}); }, "-12.3"},
        {"place subtitle",
         [] {
             Place place;
             place.lat = 48.85837;
             place.lon = 2.294481;
             return placeSubtitle(place);
         },
         "48.8584, 2.2945"},
        {"rate", [] { return formatRateTrimmed(0.315); }, "0.315"},
        {"history key", [] { return fields::detailHistoryCacheKey("VIN1", "battery_level", 1.5); },
         "history|VIN1|battery_level|1.5h"},
        {"position",
         [] {
             const JSONValue position =
                 JSONValue::object({{"latitude", JSONValue::number(48.1)}, {"longitude", JSONValue::number(11.5)}});
             return fields::formatTelemetryValue("Location", position, std::nullopt);
         },
         "48.10000, 11.50000"},
    };
    const qv::test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale installed";
    for (const Case& c : cases) EXPECT_EQ(c.text(), c.expected) << c.what;
}

}  // namespace
}  // namespace qv::app::pages
