#pragma once
// A command sent from a widget tile and what the widgets show of it for the
// next 60 s: a badge on the tile that sent it, a line under the row and the
// state the command is expected to produce. One feedback for all cars (the
// last command), kept as the cache file "control.feedback".

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/services/widgets/WidgetButtons.h"
#include "core/model/Lenient.h"
#include "core/model/Record.h"

namespace qv::app::widgets {

inline constexpr double kFeedbackSeconds = 60;

struct ControlFeedback {
    std::string vin;
    std::string command;
    std::optional<std::string> argument;
    bool ok = false;
    bool pending = false;
    std::optional<std::string> message;
    double at = 0;  // s since 2001
    std::optional<std::map<std::string, bool>> expected;

    enum class Mark { pending, ok, failed };
    Mark mark() const { return pending ? Mark::pending : ok ? Mark::ok : Mark::failed; }
    double atSince1970() const;
    // Younger than 60 s at `now` (s since 1970); one dated ahead counts as fresh.
    bool isLive(double now) const;

    bool operator==(const ControlFeedback&) const = default;
    static constexpr std::string_view recordName = "ControlFeedback";
    static constexpr auto fields = FieldTable{
        field("vin", &ControlFeedback::vin),
        field("command", &ControlFeedback::command),
        field("argument", &ControlFeedback::argument),
        field("ok", &ControlFeedback::ok),
        field("pending", &ControlFeedback::pending),
        field("message", &ControlFeedback::message),
        field("at", &ControlFeedback::at),
        field("expected", &ControlFeedback::expected),
    };
};

// The stored feedback, live or not; none when missing or unreadable.
std::optional<ControlFeedback> storedFeedback();
// The stored feedback while it is live.
std::optional<ControlFeedback> currentFeedback(double now);
void storeFeedback(const ControlFeedback& feedback);

ControlState applyExpectedStates(ControlState state, const std::string& vin,
                                 const std::optional<ControlFeedback>& feedback, double now);
std::string feedbackText(const ControlFeedback& feedback);
std::optional<std::string> tileIdForCommand(const std::string& command, const std::optional<std::string>& argument);
std::optional<std::map<std::string, bool>> expectedStates(const std::string& command,
                                                          const std::optional<std::string>& argument);
// (progress text, done text)
std::pair<std::string, std::string> commandProgressTexts(const std::string& command,
                                                         const std::optional<std::string>& argument);
std::map<std::string, JSONValue> commandBody(const std::string& command, const std::optional<std::string>& argument);
std::string commandFailureText(const std::exception_ptr& error);

// A tile's command, start to end: signed out, the feedback says so; else the
// sending feedback, the send, then the success (with its expected states) or
// the failure. `send` throws what the server or the transport said;
// `afterSuccess` fetches the car's latest values (a failure there is
// dropped); `reload` asks the widgets to reload. Blocking: run on a worker.
struct CommandRun {
    std::function<bool()> signedIn;
    std::function<void(const std::string& vin, const std::string& command,
                       const std::map<std::string, JSONValue>& body)>
        send;
    std::function<void(const std::string& vin)> afterSuccess;
    std::function<void()> reload;
    std::function<double()> now;
    std::function<void()> sending = {};  // the sending feedback is stored: the tile may show it
};
void performCarCommand(const std::string& vin, const std::string& command, const std::optional<std::string>& argument,
                       const CommandRun& run);

}  // namespace qv::app::widgets

// Compiled once, beside the record's functions.
QV_EXTERN_RECORD_CODEC(qv::app::widgets::ControlFeedback)
