#include "app/settings/AssistantProviderRules.h"

#include <algorithm>
#include <map>

namespace qv::app::pages::settings::assistantcard {

namespace {

bool isTrue(const std::optional<bool>& flag) { return flag.value_or(false); }

const char* word(bool flag) { return flag ? "true" : "false"; }

// The provider as members know it; an identifier this client does not know
// is shown as stored.
std::string providerName(const AIStatus& status) {
    static const std::map<std::string, std::string, std::less<>> names{
        {"openai", "OpenAI"},         {"chatgpt", "ChatGPT"}, {"anthropic", "Anthropic"},
        {"openrouter", "OpenRouter"}, {"xai", "Grok"},
    };
    const std::string id = status.provider.value_or("");
    if (id == "xai" && isTrue(status.has_oauth)) return "SuperGrok";
    const auto found = names.find(id);
    return found == names.end() ? id : found->second;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& providerOptions() {
    static const std::vector<std::pair<std::string, std::string>> options{
        {"", "Off"},
        {"openai", "OpenAI"},
        {"chatgpt", "ChatGPT subscription (experimental)"},
        {"anthropic", "Anthropic (Claude)"},
        {"openrouter", "OpenRouter"},
        {"xai", "Grok / SuperGrok"},
    };
    return options;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

CardFields hydrated(const std::optional<AIStatus>& status, std::vector<std::string> models) {
    CardFields fields;
    fields.models = std::move(models);
    if (!status) return fields;
    fields.provider = status->provider.value_or("");
    fields.model = status->model.value_or("");
    fields.research = status->research.value_or(true);
    fields.limitUser = status->limit_user_day.value_or(40);
    fields.limitDemo = status->limit_demo_day.value_or(10);
    fields.limitLink = status->limit_link_day.value_or(10);
    return fields;
}

bool keySaved(const std::optional<AIStatus>& status, const std::string& provider) {
    return status && status->provider == provider && isTrue(status->has_key);
}

bool subscriptionConnected(const std::optional<AIStatus>& status, const std::string& provider) {
    if (!status) return false;
    if (provider == "chatgpt") return isTrue(status->has_chatgpt);
    if (provider == "xai") return isTrue(status->has_oauth);
    return false;
}

bool canFetchModels(const std::optional<AIStatus>& status, const CardFields& fields) {
    if (fields.provider.empty()) return false;
    if (fields.provider == "chatgpt") return subscriptionConnected(status, "chatgpt");
    return keySaved(status, fields.provider) || (fields.provider == "xai" && status && isTrue(status->has_oauth)) ||
           !trimmed(fields.key).empty();
}

std::vector<std::string> modelOptions(const CardFields& fields) {
    if (!fields.models.empty()) return fields.models;
    if (!fields.model.empty()) return {fields.model};
    return {};
}

std::string keyPlaceholder(const std::optional<AIStatus>& status, const std::string& provider) {
    if (provider == "xai" && status && isTrue(status->has_oauth))
        return std::string("optional ") + kConsoleHost + " key";
    if (keySaved(status, provider)) return "•••••• saved — paste to replace";
    return "paste the provider’s API key";
}

std::string statusSignature(const std::optional<AIStatus>& status) {
    const AIStatus none;
    const AIStatus& s = status ? *status : none;
    std::string out = s.provider.value_or("") + "|" + s.model.value_or("");
    for (const auto& flag : {s.has_key, s.has_oauth, s.has_chatgpt}) out += std::string("|") + word(isTrue(flag));
    out += std::string("|") + word(s.research.value_or(true));
    for (const auto& limit : {s.limit_user_day, s.limit_demo_day, s.limit_link_day})
        out += "|" + std::to_string(limit.value_or(-1));
    return out;
}

bool statusIsOn(const std::optional<AIStatus>& status) { return status && isTrue(status->configured); }

std::string statusText(const std::optional<AIStatus>& status, const std::string& provider) {
    if (statusIsOn(status)) {
        return "Assistant is on — " + providerName(*status) + " · " + status->model.value_or("") +
               ". Members see Ohmie on every page and “Analyze” on every alert.";
    }
    if (provider == "xai")
        return std::string("Sign in with SuperGrok, or paste a ") + kConsoleHost +
               " API key. Fetch models, choose one, save. Until then nobody sees the AI buttons.";
    if (provider == "chatgpt")
        return "Sign in with ChatGPT, fetch its available models, choose one and save. Uses your plan's Codex access.";
    return "Pick a provider, paste its API key, fetch the models and choose one. Until then nobody sees the AI "
           "buttons.";
}

void providerChanged(const std::optional<AIStatus>& status, CardFields& fields, const std::string& provider) {
    if (!status || !status->provider || *status->provider != provider) fields.models.clear();
    fields.model = status && status->provider == provider ? status->model.value_or("") : std::string();
    fields.key.clear();
    fields.provider = provider;
}

void modelsFetched(CardFields& fields, std::vector<std::string> models) {
    fields.models = std::move(models);
    if (std::find(fields.models.begin(), fields.models.end(), fields.model) == fields.models.end())
        fields.model = fields.models.empty() ? std::string() : fields.models.front();
}

std::string modelCountNote(std::size_t count) { return std::to_string(count) + (count == 1 ? " model" : " models"); }

Patch savePatch(const CardFields& fields) {
    Patch patch{
        {"ai_provider", JSONValue::string(fields.provider)},
        {"ai_model", JSONValue::string(fields.model)},
        {"ai_research", JSONValue::boolean(fields.research)},
        {"ai_limit_user_day", JSONValue::wholeNumber(std::max<std::int64_t>(fields.limitUser, 0))},
        {"ai_limit_demo_day", JSONValue::wholeNumber(std::max<std::int64_t>(fields.limitDemo, 0))},
        {"ai_limit_link_day", JSONValue::wholeNumber(std::max<std::int64_t>(fields.limitLink, 0))},
    };
    const std::string key = trimmed(fields.key);
    if (fields.provider != "chatgpt" && !key.empty()) patch["ai_api_key"] = JSONValue::string(key);
    return patch;
}

KeyRemoval removeKeyPatch(const std::optional<AIStatus>& status) {
    KeyRemoval removal;
    removal.patch["ai_api_key"] = JSONValue{};
    const bool keepsWorking = status && ((status->provider == "chatgpt" && isTrue(status->has_chatgpt)) ||
                                         (status->provider == "xai" && isTrue(status->has_oauth)));
    if (!keepsWorking) {
        removal.patch["ai_provider"] = JSONValue::string("");
        removal.switchesOff = true;
    }
    return removal;
}

std::string reloadProblem(const std::string& failure) { return "Couldn't read the settings again: " + failure; }

}  // namespace qv::app::pages::settings::assistantcard
