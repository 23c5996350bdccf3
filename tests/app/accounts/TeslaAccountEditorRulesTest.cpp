#include <gtest/gtest.h>

#include "app/accounts/TeslaAccountEditorRules.h"

namespace qv::app::pages {

TEST(TeslaAccountEditorRules, PatchKeepsTheStoredSecretAndNeedsAnId) {
    TeslaAccountFull account;
    account.account_id = 7;
    account.label = "Family";
    // Nothing typed: the secret stays as stored, so the key is left out.
    const auto kept = accountPatch(account, "client", "", "na");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (AccountPatch{7, "client", std::nullopt, "na", "Family"}));
    const auto typed = accountPatch(account, "", "s3cret", "eu");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->clientSecret, "s3cret");
    EXPECT_EQ(typed->clientId, "");  // nothing validated: an empty id goes as it is

    account.label.reset();
    EXPECT_EQ(accountPatch(account, "c", "", "cn")->label, "");
    // Without an id there is nothing to save to.
    account.account_id.reset();
    EXPECT_FALSE(accountPatch(account, "c", "s", "eu"));
}

TEST(TeslaAccountEditorRules, SignInButtonLooks) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> id;
        std::optional<bool> configured;
        std::optional<bool> connected;
        SignInLook expected;
    };
    const Case cases[] = {
        {"not configured", 1, std::nullopt, std::nullopt, {"Sign in with Tesla", false, false}},
        {"configured", 1, true, false, {"Sign in with Tesla", true, true}},
        {"connected", 1, true, true, {"Re-connect", true, true}},
        {"connected, not configured", 1, false, true, {"Re-connect", false, false}},
        // An account without an id offers no sign-in: its path would name account 0.
        {"no id", std::nullopt, true, false, {"Sign in with Tesla", true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TeslaAccountFull account;
        account.account_id = c.id;
        account.configured = c.configured;
        account.connected = c.connected;
        const auto look = signInLook(account);
        EXPECT_EQ(look.title, c.expected.title);
        EXPECT_EQ(look.primary, c.expected.primary);
        EXPECT_EQ(look.enabled, c.expected.enabled);
    }
}

TEST(TeslaAccountEditorRules, HeaderFormAndCars) {
    TeslaAccountFull account;
    EXPECT_EQ(accountTitle(account), "Tesla account");
    EXPECT_EQ(filledRegion(account), "eu");
    EXPECT_EQ(filledClientId(account), "");
    EXPECT_EQ(secretPlaceholder(account), "paste secret");
    EXPECT_EQ(carsCountText(account), "0 cars");
    EXPECT_FALSE(accountCallsLine(account));
    account.connected = true;
    EXPECT_FALSE(accountCallsLine(account));  // connected without counts: the badge alone
    account.calls = TeslaState::Calls{};
    account.calls->month = 311;
    EXPECT_EQ(accountCallsLine(account), "0 calls today \u00b7 311 this month");

    account.owner_email = "sam@example.com";
    EXPECT_EQ(accountOwnerLine(account), "sam@example.com");
    account.mine = true;
    EXPECT_FALSE(accountOwnerLine(account));
    EXPECT_TRUE(showsCredentialsForm(account));
    account.shared_credentials = true;
    EXPECT_FALSE(showsCredentialsForm(account));
    EXPECT_TRUE(showsSignIn(account));
    account.has_secret = true;
    EXPECT_EQ(secretPlaceholder(account), "\u2022\u2022\u2022\u2022\u2022\u2022 saved");

    EXPECT_EQ(carTitle({"5YJ3E7EB2NF000001", std::nullopt}), "5YJ3E7EB2NF000001");
    EXPECT_EQ(carTitle({"5YJ3E7EB2NF000001", "Nova"}), "Nova");
}

TEST(TeslaAccountEditorRules, RevocationLinkOnlyForWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://auth.tesla.com/user/revoke/consent?revoke_client_id=c7", true},
        {"http://auth.example/revoke", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"quorvel://go/settings", false},
        {"not a url", false},
        {"https://", false},
    };
    for (const auto& [text, offered] : cases) {
        TeslaAccountFull account;
        account.revocation_url = text;
        EXPECT_EQ(revocationLink(account).has_value(), offered) << text;
    }
    EXPECT_FALSE(revocationLink(TeslaAccountFull{}));
}

}  // namespace qv::app::pages
