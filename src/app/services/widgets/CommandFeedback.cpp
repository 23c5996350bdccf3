#include "app/services/widgets/CommandFeedback.h"

#include "app/services/widgets/CarSnapshot.h"
#include "core/model/OnDemandReader.h"
#include "core/net/APIError.h"
#include "core/store/CacheFiles.h"
#include "core/text/Ascii.h"

QV_RECORD_CODEC(qv::app::widgets::ControlFeedback)

namespace qv::app::widgets {

namespace {

constexpr const char* kFeedbackKey = "control.feedback";

struct CommandRow {
    const char* command;
    const char* argument;  // nullptr: any argument; "" : any other argument or none
    const char* tile;
    const char* expectedField;  // nullptr: none
    bool expectedValue;
    const char* progress;
    const char* done;
};

// The argument column compares exactly; a row with an argument comes before
// the command's catch-all row.
constexpr CommandRow kCommands[] = {
    {"door_lock", nullptr, "lock", "locked", true, "Locking…", "Locked"},
    {"door_unlock", nullptr, "lock", "locked", false, "Unlocking…", "Unlocked"},
    {"auto_conditioning_start", nullptr, "climate", "climateOn", true, "Starting climate…", "Climate on"},
    {"auto_conditioning_stop", nullptr, "climate", "climateOn", false, "Stopping climate…", "Climate off"},
    {"charge_start", nullptr, "charge", "charging", true, "Starting charge…", "Charging"},
    {"charge_stop", nullptr, "charge", "charging", false, "Stopping charge…", "Charge stopped"},
    {"set_sentry_mode", "on", "sentry", "sentry", true, "Arming sentry…", "Sentry on"},
    {"set_sentry_mode", "", "sentry", "sentry", false, "Disarming sentry…", "Sentry off"},
    {"charge_port_door_open", nullptr, "port", "portOpen", true, "Opening port…", "Port open"},
    {"charge_port_door_close", nullptr, "port", "portOpen", false, "Closing port…", "Port closed"},
    {"flash_lights", nullptr, "flash", nullptr, false, "Flashing…", "Lights flashed"},
    {"honk_horn", nullptr, "horn", nullptr, false, "Honking…", "Horn honked"},
    {"set_preconditioning_max", "on", "defrost", "defrost", true, "Starting defrost…", "Defrost on"},
    {"set_preconditioning_max", "", "defrost", "defrost", false, "Stopping defrost…", "Defrost off"},
    {"remote_steering_wheel_heater_request", "on", "wheelheat", "wheelHeat", true, "Heating wheel…", "Wheel heat on"},
    {"remote_steering_wheel_heater_request", "", "wheelheat", "wheelHeat", false, "Wheel heat off…", "Wheel heat off"},
    {"remote_start_drive", nullptr, "start", nullptr, false, "Remote start…", "Remote start sent"},
    {"window_control", "vent", "windows", "windowsOpen", true, "Venting windows…", "Windows vented"},
    {"window_control", "close", "windows", "windowsOpen", false, "Closing windows…", "Windows closed"},
    {"window_control", "", "windows", "windowsOpen", false, "Venting windows…", "Windows vented"},
    {"actuate_trunk", "rear", "trunk", nullptr, false, "Opening trunk…", "Trunk opened"},
    {"actuate_trunk", "", "frunk", nullptr, false, "Opening frunk…", "Frunk opened"},
};

const CommandRow* rowFor(const std::string& command, const std::optional<std::string>& argument) {
    for (const CommandRow& row : kCommands) {
        if (command != row.command) continue;
        if (!row.argument || row.argument[0] == '\0') return &row;
        if (argument && *argument == row.argument) return &row;
    }
    return nullptr;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

double ControlFeedback::atSince1970() const { return since1970(at); }

bool ControlFeedback::isLive(double now) const { return now - atSince1970() < kFeedbackSeconds; }

std::optional<ControlFeedback> storedFeedback() {
    const auto bytes = cachefiles::read(kFeedbackKey);
    if (!bytes) return std::nullopt;
    try {
        return decode<ControlFeedback>(*bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<ControlFeedback> currentFeedback(double now) {
    auto feedback = storedFeedback();
    if (!feedback || !feedback->isLive(now)) return std::nullopt;
    return feedback;
}

void storeFeedback(const ControlFeedback& feedback) {
    try {
        cachefiles::write(kFeedbackKey, encode(feedback));
    } catch (const std::exception&) {
        // Not encodable: the previous feedback stays.
    }
}

ControlState applyExpectedStates(ControlState state, const std::string& vin,
                                 const std::optional<ControlFeedback>& feedback, double now) {
    if (!feedback || !feedback->ok || feedback->pending || !feedback->isLive(now) || feedback->vin != vin) return state;
    if (!feedback->expected) return state;
    for (const auto& [name, value] : *feedback->expected) {
        if (name == "locked")
            state.locked = value;
        else if (name == "climateOn")
            state.climateOn = value;
        else if (name == "charging") {
            state.charging = value;
            if (!value) state.chargeKw = std::nullopt;
        } else if (name == "sentry")
            state.sentry = value;
        else if (name == "portOpen")
            state.portOpen = value;
        else if (name == "defrost")
            state.defrost = value;
        else if (name == "wheelHeat")
            state.wheelHeat = value;
        else if (name == "windowsOpen")
            state.windowsOpen = value;
    }
    return state;
}

std::string feedbackText(const ControlFeedback& feedback) {
    const auto [progress, done] = commandProgressTexts(feedback.command, feedback.argument);
    if (feedback.pending) return progress;
    if (feedback.ok) return done;
    return feedback.message.value_or("Couldn't reach the car");
}

std::optional<std::string> tileIdForCommand(const std::string& command, const std::optional<std::string>& argument) {
    const CommandRow* row = rowFor(command, argument);
    if (!row) return std::nullopt;
    return std::string(row->tile);
}

std::optional<std::map<std::string, bool>> expectedStates(const std::string& command,
                                                          const std::optional<std::string>& argument) {
    const CommandRow* row = rowFor(command, argument);
    if (!row || !row->expectedField) return std::nullopt;
    return std::map<std::string, bool>{{row->expectedField, row->expectedValue}};
}

std::pair<std::string, std::string> commandProgressTexts(const std::string& command,
                                                         const std::optional<std::string>& argument) {
    const CommandRow* row = rowFor(command, argument);
    if (!row) return {"Sending…", "Sent"};
    return {row->progress, row->done};
}

std::map<std::string, JSONValue> commandBody(const std::string& command, const std::optional<std::string>& argument) {
    if (!argument) return {};
    if (command == "set_sentry_mode" || command == "set_preconditioning_max" ||
        command == "remote_steering_wheel_heater_request")
        return {{"on", JSONValue::boolean(*argument == "on")}};
    if (command == "window_control") return {{"command", JSONValue::string(*argument)}};
    if (command == "actuate_trunk") return {{"which_trunk", JSONValue::string(*argument)}};
    return {};
}

std::string commandFailureText(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const APIError& api) {
        if (api.kind() == APIError::Kind::unauthorized) return "Signed out — open the app";
        if (api.kind() == APIError::Kind::http && api.message()) {
            const std::string lowered = asciiLowered(*api.message());
            if (contains(lowered, "unsupported")) return "This car can't do that";
            if (contains(lowered, "not_signed_in") || contains(lowered, "token")) return "Reconnect Tesla in Settings";
            if (contains(lowered, "key") && contains(lowered, "pair")) return "Pair the virtual key";
            if (contains(lowered, "asleep") || contains(lowered, "offline")) return "Car asleep — try again";
            return *api.message();
        }
    } catch (...) {
    }
    return "Couldn't reach the car";
}

void performCarCommand(const std::string& vin, const std::string& command, const std::optional<std::string>& argument,
                       const CommandRun& run) {
    const auto record = [&](bool ok, bool pending, std::optional<std::string> message,
                            std::optional<std::map<std::string, bool>> expected) {
        storeFeedback({.vin = vin,
                       .command = command,
                       .argument = argument,
                       .ok = ok,
                       .pending = pending,
                       .message = std::move(message),
                       .at = since2001(run.now()),
                       .expected = std::move(expected)});
    };
    if (!run.signedIn()) {
        record(false, false, "Sign in to Quorvel", std::nullopt);
        run.reload();
        return;
    }
    if (vin.empty() || command.empty()) return;
    record(true, true, std::nullopt, std::nullopt);
    if (run.sending) run.sending();
    try {
        run.send(vin, command, commandBody(command, argument));
    } catch (...) {
        record(false, false, commandFailureText(std::current_exception()), std::nullopt);
        run.reload();
        return;
    }
    record(true, false, std::nullopt, expectedStates(command, argument));
    try {
        if (run.afterSuccess) run.afterSuccess(vin);
    } catch (...) {
        // The command went through; older values stay until the next load.
    }
    run.reload();
}

}  // namespace qv::app::widgets
