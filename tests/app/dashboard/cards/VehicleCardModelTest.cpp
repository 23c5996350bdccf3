// The vehicle card's identity rows, option names and warranties.

#include "CardTestSupport.h"
#include "app/dashboard/cards/VehicleCardModel.h"

namespace qv::app::pages {
namespace {

TEST(VehicleCardModel, NothingKnownGivesNoRows) { EXPECT_TRUE(vehicleCardRows({}).empty()); }

TEST(VehicleCardModel, RowsFromSignalsBatteryAndRecords) {
    const Latest latest = latestWith(R"({"CarType": {"v": "model3"}, "Trim": {"v": "74d"},
        "ExteriorColor": {"v": "PearlWhite"}, "RoofColor": {"v": "glass_tinted"}})");
    const auto battery = recordOf<BatteryHealth>(R"({"nominal": {"label": "LR 82 kWh", "country": "CN"}})");
    const auto extras = recordOf<Extras>(R"({"service": {"data": {"service_status": "in_service"}},
        "options": {"data": {"codes": [{"code": "W38B", "name": "18 Aero"}]}}})");
    const LabelledRows expected{{"VIN", "5YJ3"},
                                {"Model", "Model 3"},
                                {"Trim", "74D"},
                                {"Colour", "Pearl White"},
                                {"Wheels", "18 Aero"},
                                {"Roof", "Glass tinted"},
                                {"Battery pack", "LR 82 kWh"},
                                {"Built in", "CN"},
                                {"Service", "In service"}};
    EXPECT_EQ(vehicleCardRows({"5YJ3", &latest, &battery, &extras}), expected);
}

TEST(VehicleCardModel, OptionNamesComeOnlyFromObjectCodesWithThePrefix) {
    struct Case {
        const char* why;
        std::string options;
        std::optional<std::string> paint;
    };
    const Case cases[] = {
        {"code without $ still matches", R"({"codes": [{"code": "PMNG", "displayName": "Midnight Grey"}]})",
         "Midnight Grey"},
        {"bare texts name nothing", R"({"codes": ["$PPSW", "PMNG"]})", std::nullopt},
        {"codes as an object falls back to option_codes",
         R"({"codes": {"x": 1}, "option_codes": [{"code": "$PBSB", "name": "Black"}]})", "Black"},
        {"displayName before name", R"({"codes": [{"code": "$PX", "name": "n", "displayName": "d"}]})", "d"},
        {"the first naming element wins",
         R"({"codes": [{"code": "$PA"}, {"code": "$PB", "name": "B"}, {"code": "$PC", "name": "C"}]})", "B"},
        {"another prefix", R"({"codes": [{"code": "$W38", "name": "Wheels"}]})", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto extras = recordOf<Extras>(R"({"options": {"data": )" + c.options + "}}");
        EXPECT_EQ(optionCodeName(&extras, "$P"), c.paint) << c.why;
    }
}

TEST(VehicleCardModel, WarrantiesAreLabelledAndCutToTheirDateAndOnlyTwoShow) {
    const auto extras = recordOf<Extras>(R"({"warranty": {"data": {"warrantyDetails": {"activeWarranty": [
        {"warrantyType": "BatteryAndDriveUnit", "expirationDate": "2030-03-14T00:00:00Z"},
        {"expirationDate": 20300314},
        {"warrantyType": "Third", "expirationDate": "2031-01-01"}]}}}})");
    const LabelledRows all{{"Battery And Drive Unit", "2030-03-14"}, {"Warranty", "\u2014"}, {"Third", "2031-01-01"}};
    EXPECT_EQ(warrantyRows(&extras), all);
    EXPECT_EQ(vehicleCardRows({std::nullopt, nullptr, nullptr, &extras}), LabelledRows(all.begin(), all.begin() + 2));
    const auto notAnArray = recordOf<Extras>(R"({"warranty": {"data": {"warrantyDetails": {"activeWarranty": {}}}}})");
    EXPECT_TRUE(warrantyRows(&notAnArray).empty());
}

}  // namespace
}  // namespace qv::app::pages
