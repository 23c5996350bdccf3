#include <gtest/gtest.h>

#include "app/kit/FieldPickerModel.h"

namespace qv::design {
namespace {

std::vector<std::string> names(const std::vector<FieldGroup>& groups) {
    std::vector<std::string> result;
    for (const auto& group : groups) result.push_back(group.name);
    return result;
}

TEST(FieldPicker, GroupsGoByTopicRankThenName) {
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> out;
    } cases[] = {
        {{"Other", "Media", "Battery"}, {"Media", "Other", "Battery"}},
        {{"Tyres", "Battery", "Charging"}, {"Charging", "Battery", "Tyres"}},
        {{"charging", "Other", "Climate"}, {"Climate", "Other", "charging"}},  // rank is case-sensitive
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<FieldGroup> groups;
        for (const auto& name : c.in) groups.push_back({name, {}});
        EXPECT_EQ(names(orderFieldGroups(groups)), c.out);
    }
}

TEST(FieldPicker, FieldsSortByCodePoint) {
    auto ordered = orderFieldGroups({{"Charging", {"ChargerVoltage", "ChargeAmps", "ChargeLimitSoc"}},
                                     {"Vehicle", {"BatteryHeaterOn", "BMSState"}}});
    EXPECT_EQ(ordered[0].fields, (std::vector<std::string>{"ChargeAmps", "ChargeLimitSoc", "ChargerVoltage"}));
    EXPECT_EQ(ordered[1].fields, (std::vector<std::string>{"BMSState", "BatteryHeaterOn"}));
}

}  // namespace
}  // namespace qv::design
