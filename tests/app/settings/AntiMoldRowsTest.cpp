#include <gtest/gtest.h>

#include <limits>

#include "app/settings/AntiMoldRows.h"

namespace qv::app::pages {
namespace {

AntiMoldStatus car(const char* vin) {
    AntiMoldStatus status;
    status.vin = vin;
    return status;
}

TEST(AntiMoldRows, StatusTextFollowsTheFirstRuleThatApplies) {
    struct Case {
        std::optional<bool> running;
        std::optional<double> minutesLeft;
        std::optional<bool> cleanup;
        bool pending;
        std::optional<std::string> text;
    } cases[] = {
        {true, 7.6, std::nullopt, false, "running \u00b7 7 min"},  // the fraction is dropped
        {true, 7.6, true, false, "restoring climate \u00b7 retrying"},
        {true, std::nullopt, std::nullopt, true, "waiting to start"},
        {true, std::nullopt, std::nullopt, false, std::nullopt},
        {false, 3, std::nullopt, false, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, true, "waiting to start"},
    };
    for (const auto& c : cases) {
        auto status = car("V1");
        status.running = c.running;
        status.minutes_left = c.minutesLeft;
        status.cleanup_pending = c.cleanup;
        if (c.pending) status.pending = AntiMoldStatus::Pending{};
        EXPECT_EQ(antiMoldStatusText(status), c.text);
    }
}

TEST(AntiMoldRows, WholeMinutesClampAndFallBack) {
    EXPECT_EQ(wholeMinutes(std::nullopt, 5), 5);
    EXPECT_EQ(wholeMinutes(4.9, 5), 4);
    EXPECT_EQ(wholeMinutes(std::numeric_limits<double>::quiet_NaN(), 1), 1);
    EXPECT_EQ(wholeMinutes(1e30, 1), std::numeric_limits<int>::max());
    EXPECT_EQ(wholeMinutes(-1e30, 1), std::numeric_limits<int>::min());
    EXPECT_EQ(minutesLabel(10), "10 min");
}

TEST(AntiMoldRows, TitleLastRunAndEmptyList) {
    auto status = car("5YJ3E7EB2NF000001");
    EXPECT_EQ(antiMoldTitle(status), "5YJ3E7EB2NF000001");
    status.name = "Nova";
    EXPECT_EQ(antiMoldTitle(status), "Nova");
    EXPECT_EQ(antiMoldLastRunText(status), std::nullopt);
    status.last_run_at = 1;  // long ago: the age is in days
    EXPECT_TRUE(antiMoldLastRunText(status)->starts_with("Last run "));
    EXPECT_EQ(antiMoldLastRunText(status)->find(" \u00b7 "), std::string::npos);
    status.last_run_reason = "after_drive";
    EXPECT_TRUE(antiMoldLastRunText(status)->ends_with(" \u00b7 After drive"));
    EXPECT_EQ(antiMoldEmptyText(true), "Loading\u2026");
    EXPECT_EQ(antiMoldEmptyText(false), "No cars yet.");
}

TEST(AntiMoldRows, ReplyKeepsTheRowsNameAndRights) {
    auto first = car("V1");
    first.name = "Nova";
    first.can_control = true;
    std::vector<AntiMoldStatus> rows{first, car("V2")};
    auto reply = car("V1");
    reply.name = "Renamed";
    reply.can_control = false;
    reply.mode = "warm";
    mergeAntiMoldReply(rows, reply);
    EXPECT_EQ(rows[0].name, "Nova");
    EXPECT_EQ(rows[0].can_control, true);
    EXPECT_EQ(rows[0].mode, "warm");
    auto stranger = car("V9");
    stranger.mode = "fan";
    mergeAntiMoldReply(rows, stranger);  // no longer listed: nothing changes
    EXPECT_EQ(rows[0].mode, "warm");
    EXPECT_EQ(rows[1].mode, std::nullopt);
    EXPECT_EQ(rows.size(), 2u);
}

TEST(AntiMoldRows, PatchesCarryOneKey) {
    EXPECT_EQ(JSONValue::object(antiMoldSwitchPatch(true)).toJson().dump(), R"({"enabled":true})");
    EXPECT_EQ(JSONValue::object(antiMoldMinutesPatch("delayMinutes", 10)).toJson().dump(), R"({"delayMinutes":10})");
    EXPECT_EQ(JSONValue::object(antiMoldModePatch("warm")).toJson().dump(), R"({"mode":"warm"})");
}

}  // namespace
}  // namespace qv::app::pages
