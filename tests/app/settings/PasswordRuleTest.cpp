// The new-password rule of the password dialog.

#include <gtest/gtest.h>

#include "app/settings/PasswordRule.h"

namespace qv::app::pages {
namespace {

TEST(PasswordRuleTest, LengthFirstThenTheRepetition) {
    struct Case {
        QString password;
        QString repeated;
        std::optional<QString> problem;
    };
    const QString tooShort = QStringLiteral("Too short \u2014 8+ characters");
    const QString mismatch = QStringLiteral("Passwords don't match");
    const Case cases[] = {
        {QStringLiteral("seven77"), QStringLiteral("seven77"), tooShort},
        {QStringLiteral("eight888"), QStringLiteral("eight888"), std::nullopt},
        {QStringLiteral("a long enough password"), QStringLiteral("a long enough passwort"), mismatch},
        {QStringLiteral("short"), QStringLiteral("other"), tooShort},  // the length is told first
        {QString(), QString(), tooShort},
        // Eight characters as a reader sees them, though more code units.
        {QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"),
         QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"), std::nullopt},
        // Seven characters in fourteen code units are still too short.
        {QStringLiteral("\U0001F511\U0001F511\U0001F511\U0001F511\U0001F511\U0001F511\U0001F511"),
         QStringLiteral("\U0001F511\U0001F511\U0001F511\U0001F511\U0001F511\U0001F511\U0001F511"), tooShort},
    };
    for (const auto& c : cases) EXPECT_EQ(passwordProblem(c.password, c.repeated), c.problem) << c.password.size();
}

}  // namespace
}  // namespace qv::app::pages
