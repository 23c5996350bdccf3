// The data page's list: which fields it shows, in which order, under the
// category menu, "Only fields with data" and the search text.

#include <gtest/gtest.h>

#include "core/fields/FieldListing.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Record.h"

namespace qv::fields {
namespace {

// Two cars' worth of cases in one small catalogue: a category that sorts
// after "Other", one that sorts before it, an unnamed one, a field the car
// never reported, and reported fields the catalogue does not know.
const char* kCatalog = R"({"catalog": {
    "BatteryLevel": {"label": "Battery level", "category": "Charging", "description": "STATE OF CHARGE"},
    "InsideTemp": {"label": "Cabin temperature", "category": "Climate"},
    "TpmsPressureFl": {"category": "Tyres", "description": "Front left"},
    "CruiseSetSpeed": {"label": "Cruise speed", "category": "Driving"},
    "Mystery": {"label": "Mystery", "category": ""}
}})";

const char* kLatest = R"({"data": {
    "BatteryLevel": {"v": 78, "ts": 1797386400000},
    "InsideTemp": {"v": 19.5},
    "TpmsPressureFl": {"v": 2.9},
    "Gear": {"v": "P"},
    "Mystery": {"v": true},
    "aLowerName": {"v": 1}
}, "vehicle_data": {"a": "0123456789"}})";

class FieldListingTest : public ::testing::Test {
protected:
    std::optional<FieldsCatalog> catalog_ = decode<FieldsCatalog>(kCatalog);
    std::optional<Latest> latest_ = decode<Latest>(kLatest);

    std::vector<std::string> names(const FieldFilter& filter) const {
        std::vector<std::string> out;
        for (const auto& row : listFields(latest_, catalog_, filter, std::nullopt).rows) out.push_back(row.name);
        return out;
    }
};

TEST_F(FieldListingTest, OrdersByCategoryThenNameInCodePointOrder) {
    // "" < "Charging" < "Climate" < "Driving" < "Other" < "Tyres"; capitals before lower case.
    FieldFilter all;
    all.onlyWithData = false;
    EXPECT_EQ(names(all), (std::vector<std::string>{"Mystery", "BatteryLevel", "InsideTemp", "CruiseSetSpeed", "Gear",
                                                    "aLowerName", "TpmsPressureFl"}));
    EXPECT_EQ(listFields(latest_, catalog_, all, std::nullopt).total, 7u);
}

TEST_F(FieldListingTest, FiltersCombine) {
    struct Case {
        const char* why;
        FieldFilter filter;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"only with data hides the never-reported field",
         {"", std::nullopt, true},
         {"Mystery", "BatteryLevel", "InsideTemp", "Gear", "aLowerName", "TpmsPressureFl"}},
        {"a category keeps exactly its fields", {"", std::string("Charging"), true}, {"BatteryLevel"}},
        {"the unnamed category is not all categories", {"", std::string(""), true}, {"Mystery"}},
        {"fields the catalogue lacks are Other", {"", std::string("Other"), true}, {"Gear", "aLowerName"}},
        {"a lower-case query finds a description in capitals", {"state of", std::nullopt, true}, {"BatteryLevel"}},
        {"the label is searched", {"cabin", std::nullopt, true}, {"InsideTemp"}},
        {"the shown value is searched", {"42.1 psi", std::nullopt, true}, {"TpmsPressureFl"}},
        {"the query is not trimmed", {" gear", std::nullopt, true}, {}},
        {"search and category together", {"temp", std::string("Charging"), true}, {}},
        {"the never-reported field is found with the chip off", {"cruise", std::nullopt, false}, {"CruiseSetSpeed"}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(c.filter), c.names) << c.why;
}

TEST_F(FieldListingTest, WithoutCatalogueEveryReportedFieldIsOtherInWords) {
    const auto listing = listFields(latest_, std::nullopt, {}, std::nullopt);
    ASSERT_EQ(listing.rows.size(), 6u);
    EXPECT_EQ(rowCategory(std::nullopt, "BatteryLevel"), "Other");
    EXPECT_EQ(fieldTitle(std::nullopt, "BatteryLevel"), "Battery Level");
    EXPECT_TRUE(fieldCategories(std::nullopt).empty());
}

TEST_F(FieldListingTest, TitlesSubtitlesAndCategories) {
    EXPECT_EQ(fieldTitle(catalog_, "BatteryLevel"), "Battery level");
    EXPECT_EQ(fieldTitle(catalog_, "TpmsPressureFl"), "Tyre Pressure Front Left");  // no label: in words
    EXPECT_EQ(rowSubtitle(catalog_, "BatteryLevel"), "Charging \u00b7 STATE OF CHARGE");
    EXPECT_EQ(rowSubtitle(catalog_, "Gear"), "Other");
    EXPECT_EQ(rowSubtitle(catalog_, "Mystery"), "");
    EXPECT_EQ(fieldCategories(catalog_), (std::vector<std::string>{"", "Charging", "Climate", "Driving", "Tyres"}));
}

TEST_F(FieldListingTest, NothingReportedAndNoCatalogueListsNothing) {
    const auto listing = listFields(std::nullopt, std::nullopt, {}, std::nullopt);
    EXPECT_TRUE(listing.rows.empty());
    EXPECT_EQ(listing.total, 0u);
}

TEST_F(FieldListingTest, SnapshotSizeInKilobytes) {
    EXPECT_EQ(snapshotSizeText(std::nullopt), "");
    EXPECT_EQ(snapshotSizeText(decode<Latest>(R"({"data": {}})")), "");
    // {"a":"0123456789"} is 18 bytes.
    EXPECT_EQ(snapshotSizeText(latest_), " (0 KB)");
    std::string big = R"({"vehicle_data": {"k": ")" + std::string(1536 - 8, 'x') + R"("}})";
    EXPECT_EQ(snapshotSizeText(decode<Latest>(big)), " (1.5 KB)");
}

}  // namespace
}  // namespace qv::fields
