#pragma once
// The intents as their front-ends offer them: the command line's word for
// each, its title, the value it takes, and the phrases a member would say
// for it (shown as examples in the help).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/intents/Intents.h"

namespace qv::app::intents {

struct IntentEntry {
    IntentKind kind;
    std::string_view word;     // "status", "charge-limit"
    std::string_view method;   // the bus method: "CarStatus"
    std::string_view title;    // "Car Status"
    std::string_view usage;    // "[on|off] [--temperature T]"
    std::string_view summary;  // one line for the help
    std::vector<std::string_view> phrases;
};

const std::vector<IntentEntry>& intentCatalogue();
const IntentEntry* findIntent(std::string_view word);
const IntentEntry& entryOf(IntentKind kind);

// Sets the request's choice from a word a member may use ("on", "horn",
// "front trunk"); false when the intent takes no such word.
bool applyChoice(IntentRequest& request, std::string_view word);

// The help of `quorvel intent`.
std::string intentHelp();

}  // namespace qv::app::intents
