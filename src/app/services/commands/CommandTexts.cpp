#include "app/services/commands/CommandTexts.h"

#include <cctype>

namespace qv::app::commands {

namespace {
constexpr double kNoteSeconds = 2.5;     // the Controls page's success
constexpr double kDashboardSeconds = 3;  // the dashboard's success
constexpr double kFailureSeconds = 6;    // a failure on either page
constexpr const char* kAntiMold = "Anti Mold";

Notice timed(Notice::Kind kind, std::string text, double seconds) {
    return {.kind = kind, .text = std::move(text), .detail = {}, .lasting = false, .seconds = seconds};
}

std::string successText(const CarCommand& command, bool already) {
    switch (command.kind) {
        case CarCommand::Kind::antiMoldStart:
            return std::string(kAntiMold) + " \u2014 running";
        case CarCommand::Kind::antiMoldStop:
            return std::string(kAntiMold) + " \u2014 stopped, climate settings restored";
        case CarCommand::Kind::antiMoldAuto:
        case CarCommand::Kind::command:
            break;
    }
    return sentText(command.label, already);
}

std::optional<Notice> controlsNotice(const CarCommand& command, const CommandOutcome& outcome) {
    switch (outcome.kind) {
        case CommandOutcome::Kind::sent:
        case CommandOutcome::Kind::already:
            return timed(Notice::Kind::info, successText(command, outcome.kind == CommandOutcome::Kind::already),
                         kNoteSeconds);
        case CommandOutcome::Kind::failed:
            return timed(Notice::Kind::failure, failedText(command.label, outcome.error.sentence), kFailureSeconds);
        case CommandOutcome::Kind::unknown:
            return timed(Notice::Kind::info, failedText(command.label, outcome.error.sentence), kFailureSeconds);
        case CommandOutcome::Kind::refused:  // the page shows why it is blocked
        case CommandOutcome::Kind::dropped:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Notice> dashboardNotice(const CarCommand& command, const CommandOutcome& outcome) {
    switch (outcome.kind) {
        case CommandOutcome::Kind::already:
            return timed(Notice::Kind::info, "Already at that value", kDashboardSeconds);
        case CommandOutcome::Kind::sent:
            if (command.label.empty()) return std::nullopt;
            return timed(Notice::Kind::info, command.label + " \u2014 sent", kDashboardSeconds);
        case CommandOutcome::Kind::failed:
            return timed(Notice::Kind::failure, outcome.error.sentence, kFailureSeconds);
        case CommandOutcome::Kind::unknown:
            return timed(Notice::Kind::info, outcome.error.sentence, kFailureSeconds);
        case CommandOutcome::Kind::refused:  // the cards hide what cannot be sent
        case CommandOutcome::Kind::dropped:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Notice> paletteNotice(const CarCommand& command, const CommandOutcome& outcome) {
    const std::string unsent = command.label + " wasn\u2019t sent. ";
    switch (outcome.kind) {
        case CommandOutcome::Kind::failed:
            return Notice{.kind = Notice::Kind::failure,
                          .text = unsent + outcome.error.sentence,
                          .detail = outcome.error.detail,
                          .lasting = false};
        case CommandOutcome::Kind::unknown:  // it may well have been sent
            return Notice{.kind = Notice::Kind::info,
                          .text = failedText(command.label, outcome.error.sentence),
                          .detail = outcome.error.detail,
                          .lasting = false};
        case CommandOutcome::Kind::refused:
            return Notice{.kind = Notice::Kind::failure,
                          .text = unsent + refusalSentence(*outcome.refusal),
                          .detail = {},
                          .lasting = false};
        case CommandOutcome::Kind::sent:  // the car's values tell
        case CommandOutcome::Kind::already:
        case CommandOutcome::Kind::dropped:
            return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

std::string refusalReason(Refusal refusal) {
    switch (refusal) {
        case Refusal::demo:
            return "commands are turned off in the demo";
        case Refusal::viewOnly:
            return "this car is shared with you as view-only";
        case Refusal::notConnected:
            return "connect your Tesla account to use controls";
        case Refusal::noCommandScope:
            return "your Tesla sign-in didn\u2019t allow car controls";
        case Refusal::commandScopeMissing:
            return "your Tesla sign-in didn\u2019t allow this command";
    }
    return {};
}

std::string refusalSentence(Refusal refusal) {
    std::string sentence = refusalReason(refusal);
    if (!sentence.empty()) sentence[0] = char(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence + ".";
}

std::string spokenRefusal(Refusal refusal) {
    switch (refusal) {
        case Refusal::demo:
            return "The demo car can't be controlled.";
        case Refusal::viewOnly:
            return "This car is shared with you as view-only.";
        case Refusal::notConnected:
            return "Connect your Tesla account in Quorvel first.";
        case Refusal::noCommandScope:
        case Refusal::commandScopeMissing:
            return "Your Tesla sign-in didn't allow car controls. Reconnect Tesla in Quorvel's settings.";
    }
    return {};
}

std::string carTitle(const Vehicle& car) {
    const auto& name = car.name.wrappedValue;
    return name && !name->empty() ? *name : car.vin;
}

ConfirmationText confirmationText(const std::string& label, CommandOrigin origin, const std::string& carName) {
    const std::string title = label.empty() ? "Send command" : label;
    const std::string send = label.empty() ? "Send" : label;
    if (origin == CommandOrigin::search)
        return {title, "Send \u201c" + title + "\u201d to " + carName + " now? You chose it in the search.", send};
    return {title, "Send this to the car now?", send};
}

OutsideQuestionText outsideQuestion(const std::string& command, const std::map<std::string, JSONValue>& arguments,
                                    const std::string& label, const std::string& carName) {
    const auto argument = [&](const std::string& name) {
        const auto found = arguments.find(name);
        const std::string* text = found == arguments.end() ? nullptr : found->second.asString();
        return text ? *text : std::string();
    };
    // The commands a program may ask for by name keep the words it asks in.
    if (command == "door_unlock") return {"Unlock " + carName + "?", "Continue"};
    if (command == "window_control" && argument("command") == "vent")
        return {"Vent " + carName + "'s windows?", "Continue"};
    if (const std::string which = argument("which_trunk");
        command == "actuate_trunk" && (which == "rear" || which == "front"))
        return {"Open " + carName + "'s " + (which == "rear" ? "trunk" : "frunk") + "?", "Open"};
    const std::string title = label.empty() ? "Send command" : label;
    return {"Send \u201c" + title + "\u201d to " + carName + "?", label.empty() ? "Send" : label};
}

std::string sentText(const std::string& label, bool already) {
    return label + (already ? " \u2014 already at that value" : " \u2014 sent");
}

std::string failedText(const std::string& label, const std::string& error) { return label + " \u2014 " + error; }

std::string failureFallback(const CarCommand& command, CommandCaller caller) {
    if (command.isAntiMold()) return "The request failed.";
    return caller == CommandCaller::palette ? "The command could not be sent." : "The command failed.";
}

std::optional<Notice> outcomeNotice(const CarCommand& command, CommandCaller caller, const CommandOutcome& outcome) {
    switch (caller) {
        case CommandCaller::controls:
            return controlsNotice(command, outcome);
        case CommandCaller::dashboard:
            return dashboardNotice(command, outcome);
        case CommandCaller::card:
            if (outcome.kind != CommandOutcome::Kind::failed && outcome.kind != CommandOutcome::Kind::unknown)
                return std::nullopt;
            return Notice{
                .kind = outcome.kind == CommandOutcome::Kind::failed ? Notice::Kind::failure : Notice::Kind::info,
                .text = failedText(command.label, outcome.error.sentence),
                .detail = {},
                .lasting = false};
        case CommandCaller::palette:
            return paletteNotice(command, outcome);
        case CommandCaller::quiet:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace qv::app::commands
