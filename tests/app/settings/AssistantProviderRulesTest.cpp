// The administrator's assistant card without widgets: what it may do with the
// server's status, its texts and the patches it saves.

#include <gtest/gtest.h>

#include "app/settings/AssistantProviderRules.h"

namespace qv::app::pages::settings::assistantcard {
namespace assistant_provider_rules_test {

AIStatus status(std::string provider, bool key = false, bool oauth = false, bool chatgpt = false) {
    AIStatus out;
    out.provider = std::move(provider);
    out.model = "m1";
    out.has_key = key;
    out.has_oauth = oauth;
    out.has_chatgpt = chatgpt;
    return out;
}

TEST(AssistantProviderRules, WithoutSettingsTheCardShowsItsDefaults) {
    const CardFields fields = hydrated(std::nullopt);
    EXPECT_EQ(fields.provider, "");
    EXPECT_TRUE(fields.research);
    EXPECT_EQ(fields.limitUser, 40);
    EXPECT_EQ(fields.limitDemo, 10);
    EXPECT_EQ(fields.limitLink, 10);
    EXPECT_FALSE(canFetchModels(std::nullopt, fields));
    EXPECT_EQ(statusText(std::nullopt, ""),
              "Pick a provider, paste its API key, fetch the models and choose one. Until then nobody sees the AI "
              "buttons.");
}

TEST(AssistantProviderRules, WhoMayFetchModels) {
    struct Case {
        const char* why;
        std::optional<AIStatus> status;
        std::string provider;
        std::string key;
        bool may;
    };
    const Case cases[] = {
        {"off", status("openai", true), "", "k", false},
        {"a saved key of this provider", status("openai", true), "openai", "", true},
        {"a saved key of another provider", status("openai", true), "anthropic", "", false},
        {"a typed key", std::nullopt, "anthropic", " sk ", true},
        {"a blank key", std::nullopt, "anthropic", " \n", false},
        {"SuperGrok signed in", status("openai", false, true), "xai", "", true},
        {"ChatGPT needs its sign-in", status("chatgpt", true), "chatgpt", "k", false},
        {"ChatGPT signed in", status("openai", false, false, true), "chatgpt", "", true},
    };
    for (const auto& one : cases) {
        CardFields fields;
        fields.provider = one.provider;
        fields.key = one.key;
        EXPECT_EQ(canFetchModels(one.status, fields), one.may) << one.why;
    }
}

TEST(AssistantProviderRules, PlaceholdersStatusTextsAndSignature) {
    EXPECT_EQ(keyPlaceholder(status("openai", true, true), "xai"), "optional console.x.ai key");
    EXPECT_EQ(keyPlaceholder(status("openai", true), "openai"), "•••••• saved — paste to replace");
    EXPECT_EQ(keyPlaceholder(std::nullopt, "openai"), "paste the provider’s API key");

    AIStatus on = status("xai", false, true);
    on.configured = true;
    EXPECT_EQ(statusText(on, "openai"),
              "Assistant is on — SuperGrok · m1. Members see Ohmie on every page and “Analyze” on every alert.");
    on = status("chatgpt", false, false, true);
    on.configured = true;
    // The provider by the name members know, not its stored key.
    EXPECT_TRUE(statusText(on, "chatgpt").starts_with("Assistant is on — ChatGPT · m1."));
    on = status("anthropic", true);
    on.configured = true;
    EXPECT_TRUE(statusText(on, "anthropic").starts_with("Assistant is on — Anthropic · m1."));
    on = status("xai", true);
    on.configured = true;
    EXPECT_TRUE(statusText(on, "xai").starts_with("Assistant is on — Grok · m1."));
    EXPECT_TRUE(
        statusText(std::nullopt, "xai").starts_with("Sign in with SuperGrok, or paste a console.x.ai API key."));

    EXPECT_EQ(statusSignature(std::nullopt), "||false|false|false|true|-1|-1|-1");
    EXPECT_NE(statusSignature(status("openai")), statusSignature(status("openai", true)));
}

TEST(AssistantProviderRules, SwitchingProvidersRestoresTheSavedModelButNotItsList) {
    const auto saved = status("openai", true);
    CardFields fields = hydrated(saved, {"m1", "m2"});
    fields.key = "typed";
    providerChanged(saved, fields, "anthropic");
    EXPECT_TRUE(fields.models.empty());
    EXPECT_EQ(fields.model, "");
    EXPECT_EQ(fields.key, "");
    providerChanged(saved, fields, "openai");
    EXPECT_EQ(fields.model, "m1");
    EXPECT_TRUE(fields.models.empty());
    EXPECT_EQ(modelOptions(fields), std::vector<std::string>{"m1"});

    modelsFetched(fields, {"m0", "m1"});
    EXPECT_EQ(fields.model, "m1");
    modelsFetched(fields, {});
    EXPECT_EQ(fields.model, "");
    EXPECT_EQ(modelCountNote(0), "0 models");
    EXPECT_EQ(modelCountNote(1), "1 model");
}

TEST(AssistantProviderRules, SavePatches) {
    CardFields fields;
    fields.provider = "openai";
    fields.model = "m";
    fields.key = "  sk-1 \n";
    fields.limitUser = -5;
    Patch patch = savePatch(fields);
    EXPECT_EQ(*patch.at("ai_api_key").asString(), "sk-1");
    EXPECT_EQ(patch.at("ai_limit_user_day").asInt64(), 0);
    EXPECT_EQ(*patch.at("ai_research").asBool(), true);
    fields.key = "  ";
    EXPECT_FALSE(savePatch(fields).contains("ai_api_key"));
    fields.key = "sk";
    fields.provider = "chatgpt";
    EXPECT_FALSE(savePatch(fields).contains("ai_api_key"));

    const KeyRemoval keepsGrok = removeKeyPatch(status("xai", true, true));
    EXPECT_FALSE(keepsGrok.switchesOff);
    EXPECT_EQ(keepsGrok.patch.size(), 1u);
    EXPECT_TRUE(keepsGrok.patch.at("ai_api_key").isNull());
    const KeyRemoval offOpenAi = removeKeyPatch(status("openai", true));
    EXPECT_TRUE(offOpenAi.switchesOff);
    EXPECT_EQ(*offOpenAi.patch.at("ai_provider").asString(), "");
}

}  // namespace assistant_provider_rules_test
}  // namespace qv::app::pages::settings::assistantcard
