// The message composer: tokens inserted at the caret, counted in UTF-16 as
// the editor counts, and the preview with current values.

#include <gtest/gtest.h>

#include "app/automations/ComposerText.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {
namespace {

TEST(ComposerTextTest, InsertsAtTheCaretInUtf16) {
    const QString car = QStringLiteral("\U0001F697");  // two UTF-16 units
    const QString text = QStringLiteral("Hi ") + car + QStringLiteral("go");
    struct Case {
        const char* what;
        std::optional<TextSelection> selection;
        QString expected;
        int caret;
    };
    const QString token = QStringLiteral("{battery}");
    for (const auto& c : std::vector<Case>{
             {"after the emoji", TextSelection{5, 5}, QStringLiteral("Hi ") + car + token + QStringLiteral("go"), 14},
             {"over a span", TextSelection{3, 5}, QStringLiteral("Hi {battery}go"), 12},
             {"no selection appends", std::nullopt, text + token, 16},
             {"past the end is clamped", TextSelection{40, 2}, text + token, 16},
             // Inside the emoji's pair: before the whole emoji, never between its halves.
             {"inside a pair", TextSelection{4, 4}, QStringLiteral("Hi ") + token + car + QStringLiteral("go"), 12},
             {"end before start", TextSelection{4, 1}, QStringLiteral("Hi ") + token + car + QStringLiteral("go"), 12},
             {"span ending inside a pair", TextSelection{0, 4}, token + QStringLiteral("go"), 9},
         }) {
        const auto done = insertAtCaret(text, c.selection, token);
        EXPECT_EQ(done.text, c.expected) << c.what;
        EXPECT_EQ(done.caret, c.caret) << c.what;
    }
}

TEST(ComposerTextTest, PreviewReplacesTokensWithValues) {
    setDefaultFormatContextForTesting({"en_US", "UTC", std::nullopt});
    const ValueLookup value = [](const std::string& field) -> std::optional<JSONValue> {
        if (field == "BatteryLevel") return JSONValue::number(80);
        if (field == "VehicleName") return JSONValue::string("Ghost");
        if (field == "Odometer") return JSONValue();  // null: no value
        return std::nullopt;
    };
    struct Case {
        const char* text;
        const char* preview;
    };
    for (const auto& c : std::vector<Case>{
             {"{battery}", "80 %"},
             {"{SOC}{name}!", "80 %Ghost!"},
             {"{batterylevel} {BatteryLevel}", "{batterylevel} 80 %"},
             {"{ battery } {1st} {odometer}", "{ battery } {1st} {odometer}"},
             {"   ", "   "},
         }) {
        EXPECT_EQ(renderPreview(c.text, value, std::nullopt), c.preview) << c.text;
    }
    setDefaultFormatContextForTesting({});
}

TEST(ComposerTextTest, ChipsAndSearchFollowTheCarsFields) {
    const FieldGroups groups{{"Charging", {"BatteryLevel", "ChargeLimitSoc"}}, {"Climate", {"InsideTemp"}}};
    std::vector<std::string> tokens;
    for (const auto& quick : offeredQuickVariables(groups)) tokens.push_back(quick.token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"name", "battery", "inside", "limit"}));
    EXPECT_EQ(matchingFields(groups, " charg "), (std::vector<std::string>{"BatteryLevel", "ChargeLimitSoc"}));
    EXPECT_EQ(matchingFields(groups, "inside temp"), (std::vector<std::string>{"InsideTemp"}));
    FieldGroups many{{"Other", {}}};
    for (int i = 0; i < 40; ++i) many[0].fields.push_back("F" + std::to_string(100 + i));
    EXPECT_EQ(matchingFields(many, "").size(), 30u);
}

}  // namespace
}  // namespace qv::app::pages
