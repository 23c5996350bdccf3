#pragma once
// `quorvel intent …`: one intent run from the command line without a window
// and without handing over to a running instance. The sentence goes to
// standard output with the card as aligned text (or one JSON object with
// --json); the exit code tells scripts how it ended.

#include <optional>
#include <string>
#include <vector>

#include "app/services/intents/Intents.h"

namespace qv::app::intents {

enum ExitCode : int {
    kExitDone = 0,
    kExitFailed = 1,
    kExitUsage = 2,
    kExitWhichCar = 3,
    kExitNeedsValue = 4,
    kExitNotConfirmed = 5,
};

// Whether the command line asks for an intent ("quorvel intent …").
bool isIntentCommandLine(int argc, char** argv);
// Runs it and returns the exit code.
int runIntentCommandLine(int argc, char** argv);

// What the command line asks, read without touching the server.
struct IntentCommandLine {
    IntentRequest request;
    bool json = false;
    bool yes = false;
    bool help = false;
    std::optional<std::string> server;
    std::optional<std::string> error;  // a usage error to print
};
IntentCommandLine parseIntentCommandLine(const std::vector<std::string>& arguments);

// The card as aligned text: title and subtitle, the bar, the rows, the footnote.
std::string cardText(const AnswerCard& card);
// The result as one JSON object's text.
std::string resultJson(IntentKind kind, const IntentResult& result);

}  // namespace qv::app::intents
