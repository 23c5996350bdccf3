// Texts and figures of the Controls page's cards: row hints, update
// commands, covered commands, media, Anti Mold, the cabin stepper and seats.

#include <gtest/gtest.h>

#include "app/controls/ControlTexts.h"
#include "app/controls/ShownKey.h"
#include "app/support/LatestText.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::pages {
namespace control_texts_test {

using qv::test::latest;

TEST(ControlTextsTest, RowHints) {
    const Latest values = latest(
        R"({"ChargeLimitSoc": {"v": 80}, "ChargeAmps": {"v": 16}, "HvacLeftTemperatureRequest": {"v": 21.5},
            "ClimateKeeperMode": {"v": "DogMode"}, "CabinOverheatProtectionMode": {"v": 2},
            "SeatHeaterLeft": {"v": 2}, "ValetModeEnabled": {"v": false}, "ChargePortDoorOpen": {"v": true},
            "VehicleName": {"v": "Nova"}, "SoftwareUpdateVersion": {"v": " 2026.2 "}})");
    struct Case {
        const char* command;
        std::optional<std::string> hint;
    };
    const Case cases[] = {
        {"set_charge_limit", "80%"},
        {"set_charging_amps", "16 A"},
        {"set_temps", "21.5 \u00b0C"},
        {"set_climate_keeper_mode", "Dog mode"},
        {"set_cabin_overheat_protection", "2"},
        {"remote_seat_heater_request", "Driver 2"},
        {"set_valet_mode", "Off"},
        {"charge_port_door_close", "Open"},
        {"set_vehicle_name", "Nova"},
        {"schedule_software_update", "2026.2"},
        {"honk_horn", std::nullopt},
        {"adjust_volume", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(commandHint(c.command, &values, false), c.hint);
    }
    EXPECT_EQ(commandHint("set_charge_limit", nullptr, false), std::nullopt);
}

TEST(ControlTextsTest, UpdateCommandsFollowTheUpdateState) {
    struct Case {
        const char* data;
        bool schedule, cancel;
    };
    const Case cases[] = {
        {R"({"SoftwareUpdateStatus": {"v": "Scheduled"}, "SoftwareUpdateVersion": {"v": "1"}})", false, true},
        {R"({"SoftwareUpdateStatus": {"v": "downloading_wifi"}, "SoftwareUpdateVersion": {"v": "1"}})", true, true},
        {R"({"SoftwareUpdateStatus": {"v": "available"}, "SoftwareUpdateVersion": {"v": "1"}})", true, false},
        {R"({})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const Latest values = latest(c.data);
        EXPECT_EQ(isCommandAvailable("schedule_software_update", &values), c.schedule);
        EXPECT_EQ(isCommandAvailable("cancel_software_update", &values), c.cancel);
    }
    EXPECT_FALSE(isCommandAvailable("schedule_software_update", nullptr));
    EXPECT_TRUE(isCommandAvailable("honk_horn", nullptr));
}

TEST(ControlTextsTest, CoveredCommands) {
    const Latest seats = latest(R"({"SeatHeaterRearCenter": {"v": 0}, "AutoSeatClimateLeft": {"v": null}})");
    const auto covered = coveredCommands({&seats, false, true, true});
    for (const char* name : {"set_temps", "set_charge_limit", "set_charging_amps", "remote_seat_heater_request",
                             "remote_seat_cooler_request", "adjust_volume"})
        EXPECT_NE(std::find(covered.begin(), covered.end(), name), covered.end()) << name;
    EXPECT_TRUE(coveredCommands({&seats, true, true, true}).empty());
    EXPECT_TRUE(coveredCommands({&seats, false, false, true}).empty());
    EXPECT_EQ(coveredCommands({nullptr, false, true, false}).size(), 3u);
}

TEST(ControlTextsTest, Media) {
    struct Case {
        const char* data;
        std::optional<std::string> subtitle;
    };
    const Case cases[] = {
        {R"({"MediaNowPlayingArtist": {"v": "A"}, "MediaNowPlayingAlbum": {"v": "B"}})", "A \u2014 B"},
        {R"({"MediaNowPlayingArtist": {"v": "A"}, "MediaNowPlayingAlbum": {"v": ""}})", "A"},
        {R"({"MediaNowPlayingStation": {"v": "R"}})", "R"},
        {R"({"MediaPlaybackSource": {"v": "7"}})", std::nullopt},
        {R"({"MediaPlaybackSource": {"v": "Bluetooth"}})", "Bluetooth"},
    };
    for (const Case& c : cases) {
        const Latest values = latest(c.data);
        EXPECT_EQ(nowPlayingSubtitle(&values), c.subtitle) << c.data;
    }
    EXPECT_EQ(mediaTimeText(187400), "3:07");
    EXPECT_EQ(mediaTimeText(400), "0:00");
    EXPECT_EQ(mediaTimeText(4503000), "75:03");
    const Latest small = latest(R"({"MediaAudioVolumeMax": {"v": 0.5}, "MediaRemoteControlEnabled": {"v": false}})");
    EXPECT_EQ(volumeMax(&small), 1);
    EXPECT_EQ(volumeMax(nullptr), 11);
    EXPECT_FALSE(mediaControlsEnabled(&small, true));
    EXPECT_TRUE(mediaControlsEnabled(nullptr, true));
    const Latest playing = latest(R"({"MediaPlaybackStatus": {"v": "playing"}})");
    EXPECT_FALSE(isMediaPlaying(&playing));
}

TEST(ControlTextsTest, AntiMoldCardTexts) {
    AntiMoldSummary summary;
    summary.minutes = 7.9;
    EXPECT_EQ(antiMoldCardTexts(std::nullopt, &summary).status, "Dry the A/C for 7 min");
    EXPECT_EQ(antiMoldCardTexts(std::nullopt, nullptr).status, "Dry the A/C for 5 min");
    AntiMoldSummary brief;
    brief.minutes = 0.5;  // a cut to whole minutes would say 0, the default 5
    EXPECT_EQ(antiMoldCardTexts(std::nullopt, &brief).status, "Dry the A/C for under 1 min");
    EXPECT_EQ(antiMoldCardTexts(3, &summary).status, "Drying\u00a0the\u00a0A/C \u00b7 3\u00a0min\u00a0left");
    summary.cleanup_pending = true;
    EXPECT_EQ(antiMoldCardTexts(3, &summary).status, "Restoring climate \u00b7 retrying");
    AntiMoldSummary over;
    over.running = true;
    over.ends_at = 1000;
    EXPECT_EQ(runningMinutes(&over, 5000), std::nullopt);
}

TEST(ControlTextsTest, CabinStepperAndSeats) {
    const auto fahrenheit = cabinStepper(21.0, true);
    EXPECT_EQ(fahrenheit.shown, 70);
    EXPECT_EQ(fahrenheit.lowest, 59);
    EXPECT_EQ(fahrenheit.label, "70 \u00b0F");
    EXPECT_EQ(storedCelsius(71, true), 21.5);
    EXPECT_EQ(storedCelsius(72, true), 22.0);
    EXPECT_EQ(cabinStepper(21.5, false).label, "21.5 \u00b0C");

    const Latest values = latest(R"({"SeatHeaterLeft": {"v": 2.7}})");
    EXPECT_EQ(seatLevel(&values, "SeatHeaterLeft"), 2);
    EXPECT_EQ(seatLevel(&values, "SeatHeaterRight"), 0);
    const SeatPos& driver = seatTable()[0];
    const SeatPos& pass = seatTable()[1];
    EXPECT_EQ(seatTarget(2, 2), 0);
    EXPECT_EQ(seatCommand(driver, false, seatTarget(2, 2)),
              (SeatCommand{"remote_seat_heater_request",
                           {{"seat_position", JSONValue::number(0)}, {"level", JSONValue::number(0)}},
                           "Driver off"}));
    EXPECT_EQ(seatCommand(pass, true, 1),
              (SeatCommand{"remote_seat_cooler_request",
                           {{"seat_position", JSONValue::number(2)}, {"seat_cooler_level", JSONValue::number(1)}},
                           "Pass vent level 1"}));
}

// Keys of what a piece shows: two different shows never make one key.
TEST(ShownKey, DifferentShowsNeverMeetInOneKey) {
    const auto key = [](auto... parts) {
        ShownKey built;
        (built << ... << parts);
        return built.text();
    };
    EXPECT_EQ(key("a", 1.5, true), key("a", 1.5, true));
    EXPECT_NE(key("ab", "c"), key("a", "bc"));  // where one text ends is part of the key
    EXPECT_NE(key(std::optional<std::string>()), key(std::optional<std::string>("")));  // absent is not empty
    EXPECT_NE(key(0.1 + 0.2), key(0.3));  // by the bits, not a rounded text
    EXPECT_NE(key(std::optional<double>(1)), key(std::optional<double>()));
    EXPECT_NE(key(true), key(false));
}

}  // namespace control_texts_test
}  // namespace qv::app::pages
