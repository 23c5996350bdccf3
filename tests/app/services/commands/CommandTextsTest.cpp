// The notice each kind of caller gives a command's outcome, and the question
// a command asked for from outside the window puts.

#include <gtest/gtest.h>

#include "app/model/WriteOutcome.h"
#include "app/services/commands/CommandTexts.h"

namespace qv::app::commands {
namespace command_texts_test {

using Kind = CommandOutcome::Kind;

CommandOutcome outcome(Kind kind) {
    CommandOutcome out{.kind = kind};
    if (kind == Kind::failed) out.error = {"The car is asleep", "HTTP 503"};
    if (kind == Kind::unknown) out.error = {kOutcomeUnknownText, "Operation timed out"};
    if (kind == Kind::refused) out.refusal = Refusal::demo;
    return out;
}

TEST(CommandTextsTest, EachCallerSaysWhatItsPlaceNeeds) {
    const CarCommand limit = carCommand("5YJ3E7EB2NF000001", "set_charge_limit", {}, "Charge limit 85 %");
    const CarCommand unlabelled = carCommand("5YJ3E7EB2NF000001", "media_next_track");
    const CarCommand lock = carCommand("5YJ3E7EB2NF000001", "door_lock", {}, "Door lock");
    CarCommand start = limit;
    start.kind = CarCommand::Kind::antiMoldStart;
    start.label = "Anti Mold";
    CarCommand stop = start;
    stop.kind = CarCommand::Kind::antiMoldStop;
    const auto info = Notice::Kind::info;
    const auto failure = Notice::Kind::failure;
    struct Case {
        const char* name;
        const CarCommand& command;
        CommandCaller caller;
        Kind kind;
        std::optional<Notice> notice;
    };
    const Case cases[] = {
        {"controls: sent", limit, CommandCaller::controls, Kind::sent,
         Notice{info, "Charge limit 85 % \u2014 sent", "", false, {}, {}, 2.5}},
        {"controls: already", limit, CommandCaller::controls, Kind::already,
         Notice{info, "Charge limit 85 % \u2014 already at that value", "", false, {}, {}, 2.5}},
        {"controls: failed", limit, CommandCaller::controls, Kind::failed,
         Notice{failure, "Charge limit 85 % \u2014 The car is asleep", "", false, {}, {}, 6}},
        // No answer came: the car may have done it, so nothing reads as failed.
        {"controls: unknown", limit, CommandCaller::controls, Kind::unknown,
         Notice{info, std::string("Charge limit 85 % \u2014 ") + kOutcomeUnknownText, "", false, {}, {}, 6}},
        {"controls: refused shows the blocked page instead", limit, CommandCaller::controls, Kind::refused, {}},
        {"controls: Anti Mold started", start, CommandCaller::controls, Kind::sent,
         Notice{info, "Anti Mold \u2014 running", "", false, {}, {}, 2.5}},
        {"controls: Anti Mold stopped", stop, CommandCaller::controls, Kind::sent,
         Notice{info, "Anti Mold \u2014 stopped, climate settings restored", "", false, {}, {}, 2.5}},
        {"dashboard: sent", limit, CommandCaller::dashboard, Kind::sent,
         Notice{info, "Charge limit 85 % \u2014 sent", "", false, {}, {}, 3}},
        {"dashboard: already, whatever the label", limit, CommandCaller::dashboard, Kind::already,
         Notice{info, "Already at that value", "", false, {}, {}, 3}},
        {"dashboard: sent without a label says nothing", unlabelled, CommandCaller::dashboard, Kind::sent, {}},
        {"dashboard: failed", unlabelled, CommandCaller::dashboard, Kind::failed,
         Notice{failure, "The car is asleep", "", false, {}, {}, 6}},
        {"dashboard: unknown", unlabelled, CommandCaller::dashboard, Kind::unknown,
         Notice{info, kOutcomeUnknownText, "", false, {}, {}, 6}},
        {"card: the row shows success itself", start, CommandCaller::card, Kind::sent, {}},
        {"card: unknown", start, CommandCaller::card, Kind::unknown,
         Notice{info, std::string("Anti Mold \u2014 ") + kOutcomeUnknownText, "", false}},
        {"card: failed", start, CommandCaller::card, Kind::failed,
         Notice{failure, "Anti Mold \u2014 The car is asleep", "", false}},
        {"palette: the car's values tell success", lock, CommandCaller::palette, Kind::sent, {}},
        {"palette: failed", lock, CommandCaller::palette, Kind::failed,
         Notice{failure, "Door lock wasn\u2019t sent. The car is asleep", "HTTP 503", false}},
        {"palette: unknown is no \u201cwasn\u2019t sent\u201d", lock, CommandCaller::palette, Kind::unknown,
         Notice{info, std::string("Door lock \u2014 ") + kOutcomeUnknownText, "Operation timed out", false}},
        {"palette: refused", lock, CommandCaller::palette, Kind::refused,
         Notice{failure, "Door lock wasn\u2019t sent. Commands are turned off in the demo.", "", false}},
        {"quiet: the caller tells", lock, CommandCaller::quiet, Kind::failed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcomeNotice(c.command, c.caller, outcome(c.kind)), c.notice);
        EXPECT_EQ(outcomeNotice(c.command, c.caller, outcome(Kind::dropped)), std::nullopt)
            << "a dropped run says nothing";
    }
}

// The commands a program can ask for read as the program asks them, with
// whichever arguments name them; any other command by its label.
TEST(CommandTextsTest, AQuestionFromOutsideReadsAsTheProgramAsksIt) {
    using Arguments = std::map<std::string, JSONValue>;
    struct Case {
        const char* command;
        Arguments arguments;
        const char* label;
        OutsideQuestionText asked;
    };
    const Case cases[] = {
        {"door_unlock", {}, "Unlock", {"Unlock Nova?", "Continue"}},
        {"window_control", {{"command", JSONValue::string("vent")}}, "Windows", {"Vent Nova's windows?", "Continue"}},
        {"actuate_trunk", {{"which_trunk", JSONValue::string("rear")}}, "Open trunk", {"Open Nova's trunk?", "Open"}},
        {"actuate_trunk", {{"which_trunk", JSONValue::string("front")}}, "Open trunk", {"Open Nova's frunk?", "Open"}},
        // Closing the windows asks nothing of a program: the link names it by its label.
        {"window_control",
         {{"command", JSONValue::string("close")}},
         "Windows",
         {"Send \u201cWindows\u201d to Nova?", "Windows"}},
        {"actuate_trunk", {}, "Open trunk", {"Send \u201cOpen trunk\u201d to Nova?", "Open trunk"}},
        {"flash_lights", {}, "", {"Send \u201cSend command\u201d to Nova?", "Send"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(outsideQuestion(c.command, c.arguments, c.label, "Nova"), c.asked);
    }
}

}  // namespace command_texts_test
}  // namespace qv::app::commands
