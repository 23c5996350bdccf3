#pragma once
// The administrator's assistant card without widgets: the providers, what the
// card may do with the status the server reports, its texts and the patches
// it saves.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Assistant.h"
#include "core/model/Lenient.h"

namespace qv::app::pages::settings::assistantcard {

// (identifier, label) in the picker's order; the empty identifier is "Off".
const std::vector<std::pair<std::string, std::string>>& providerOptions();

// The API console that the texts about SuperGrok keys name.
inline constexpr const char* kConsoleHost = "console.x.ai";

// The most questions a daily limit may allow; past it a typed limit is refused.
inline constexpr std::int64_t kHighestDailyLimit = 100000;

// What the member edits; filled from the server's status.
struct CardFields {
    std::string provider;
    std::string key;
    std::string model;
    std::vector<std::string> models;
    bool research = true;
    std::int64_t limitUser = 40;
    std::int64_t limitDemo = 10;
    std::int64_t limitLink = 10;

    bool operator==(const CardFields&) const = default;
};

// The fields as the server's status gives them (the key always empty, the
// model list kept as it was).
CardFields hydrated(const std::optional<AIStatus>& status, std::vector<std::string> models = {});

bool keySaved(const std::optional<AIStatus>& status, const std::string& provider);
bool subscriptionConnected(const std::optional<AIStatus>& status, const std::string& provider);
bool canFetchModels(const std::optional<AIStatus>& status, const CardFields& fields);
std::vector<std::string> modelOptions(const CardFields& fields);
std::string keyPlaceholder(const std::optional<AIStatus>& status, const std::string& provider);
// Notices that the server's status changed.
std::string statusSignature(const std::optional<AIStatus>& status);
std::string statusText(const std::optional<AIStatus>& status, const std::string& provider);
bool statusIsOn(const std::optional<AIStatus>& status);

// A new provider was picked: the model list and model as they follow from it.
void providerChanged(const std::optional<AIStatus>& status, CardFields& fields, const std::string& provider);
// After a model fetch: the list, and the model kept when it is in the list.
void modelsFetched(CardFields& fields, std::vector<std::string> models);
// "3 models", "1 model", "0 models".
std::string modelCountNote(std::size_t count);
// A change was saved but the settings did not read back afterwards.
std::string reloadProblem(const std::string& failure);

using Patch = std::map<std::string, JSONValue>;
Patch savePatch(const CardFields& fields);
// Removing the key: also switches the assistant off unless the active
// provider works without it.
struct KeyRemoval {
    Patch patch;
    bool switchesOff = false;
};
KeyRemoval removeKeyPatch(const std::optional<AIStatus>& status);

std::string trimmed(const std::string& text);

}  // namespace qv::app::pages::settings::assistantcard
