#pragma once
// What the member reads about a car command, for each kind of caller: the
// reason a command may not go, the confirmation's words, and the notice an
// outcome gives. Pure: the runner and the pages ask here, so that a command
// reads the same from wherever it was sent.

#include <map>
#include <optional>
#include <string>

#include "app/model/ErrorText.h"
#include "app/model/Notice.h"
#include "app/services/commands/CarCommand.h"
#include "app/services/commands/CommandRules.h"
#include "core/model/Car.h"

namespace qv::app::commands {

// Who sent the command, which decides what its outcome says.
enum class CommandCaller {
    controls,   // the Controls page: every outcome, short
    dashboard,  // the dashboard's cards and quick controls: sent with a label, already, failed
    card,       // a card row that shows the car's state itself (Anti Mold): failures only
    palette,    // the search palette, closed by the time the answer comes: failures and refusals
    quiet,      // a caller that reports the outcome itself (a widget, an intent, the assistant)
};

struct CommandOutcome {
    enum class Kind {
        sent,     // the server took it
        already,  // the car already had that value
        failed,   // the server or the network said no: `error`
        // It went out and no answer came: the car may have done it. `error`
        // says so; the car's state is read again once the server answers.
        unknown,
        refused,  // the rules refused it before anything left: `refusal`
        dropped,  // the session changed under it, or the car is not on the account: nothing to say
    };
    Kind kind = Kind::sent;
    ErrorText error;
    std::optional<Refusal> refusal;

    bool succeeded() const { return kind == Kind::sent || kind == Kind::already; }
    bool operator==(const CommandOutcome&) const = default;
};

// Lower case, to follow a label and " — ": "this car is shared with you as view-only".
std::string refusalReason(Refusal refusal);
// A sentence for a notice: "Commands are turned off in the demo."
std::string refusalSentence(Refusal refusal);
// What a voice says, naming where to fix it: "Connect your Tesla account in Quorvel first."
std::string spokenRefusal(Refusal refusal);

// The car's name as the member reads it: its name, else its VIN.
std::string carTitle(const Vehicle& car);

// The confirmation's texts in the window. A command chosen in the search
// names the car and where it came from, so that it can never go to a car the
// member did not expect.
struct ConfirmationText {
    std::string title;
    std::string message;
    std::string sendTitle;
    bool operator==(const ConfirmationText&) const = default;
};
ConfirmationText confirmationText(const std::string& label, CommandOrigin origin, const std::string& carName);

// The question put when someone outside the window asks for a command (a
// link, a program on the bus, the terminal): the same title, naming the car,
// and the same yes for the same command, whoever asks. Who asked is said
// under it by the window's one wording of such questions.
struct OutsideQuestionText {
    std::string question;  // "Unlock Nova?"
    std::string yes;       // the confirming button: "Continue"
    bool operator==(const OutsideQuestionText&) const = default;
};
OutsideQuestionText outsideQuestion(const std::string& command, const std::map<std::string, JSONValue>& arguments,
                                    const std::string& label, const std::string& carName);

// "<label> — sent" or "<label> — already at that value".
std::string sentText(const std::string& label, bool already);
// "<label> — <the error's words>".
std::string failedText(const std::string& label, const std::string& error);

// What the error says when it carries no text of its own.
std::string failureFallback(const CarCommand& command, CommandCaller caller);

// The notice an outcome gives this caller; absent: nothing to say.
std::optional<Notice> outcomeNotice(const CarCommand& command, CommandCaller caller, const CommandOutcome& outcome);

}  // namespace qv::app::commands
