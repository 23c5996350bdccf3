#include <gtest/gtest.h>

#include "app/accounts/TeslaAccountsRules.h"

namespace qv::app::pages {
namespace tesla_accounts_rules_test {

TeslaAccountFull account(std::optional<std::int64_t> id, std::optional<std::int64_t> owner, std::optional<bool> mine) {
    TeslaAccountFull made;
    made.account_id = id;
    made.owner_id = owner;
    made.mine = mine;
    return made;
}

TeslaAccountsFull answer(std::vector<TeslaAccountFull> accounts) {
    TeslaAccountsFull made;
    made.accounts = std::move(accounts);
    return made;
}

std::vector<std::int64_t> ids(const std::vector<TeslaAccountFull>& accounts) {
    std::vector<std::int64_t> out;
    for (const auto& shown : accounts) out.push_back(shown.account_id.value_or(0));
    return out;
}

}  // namespace tesla_accounts_rules_test

using namespace tesla_accounts_rules_test;

TEST(TeslaAccountsRules, VisibleAccountsFollowOwnerAndRole) {
    const auto data = answer({account(1, 1, true), account(2, 2, false), account(3, std::nullopt, false),
                              account(4, 2, std::nullopt), account(5, 1, false)});
    struct Case {
        const char* name;
        std::optional<std::int64_t> owner;
        bool admin;
        std::vector<std::int64_t> expected;
    };
    const Case cases[] = {
        {"admin, own page: every account in order", std::nullopt, true, {1, 2, 3, 4, 5}},
        {"member: only those marked mine", std::nullopt, false, {1}},
        // An account without an owner never shows on a member's page.
        {"admin on member 2's page", 2, true, {2, 4}},
        {"member on someone's page still sees only their own", 1, false, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(visibleAccounts(data, c.owner, c.admin)), c.expected);
    }
    EXPECT_TRUE(visibleAccounts(std::nullopt, std::nullopt, true).empty());
    EXPECT_TRUE(visibleAccounts(TeslaAccountsFull{}, std::nullopt, true).empty());
}

TEST(TeslaAccountsRules, RedirectUriTable) {
    TeslaAccountsFull withDomain;
    withDomain.domain = "cars.example.com";
    TeslaAccountsFull emptyDomain;
    emptyDomain.domain = "";
    struct Case {
        const char* mode;
        std::optional<TeslaAccountsFull> data;
        std::optional<std::string> server;
        const char* expected;
    };
    const Case cases[] = {
        {"domain", withDomain, "https://home.example:8443", "https://cars.example.com/auth/tesla/callback"},
        {"localhost", withDomain, "https://home.example:8443", "https://home.example:8443/auth/tesla/callback"},
        // "domain" without a domain falls back to the stored server.
        {"domain", emptyDomain, "http://127.0.0.1:4000", "http://127.0.0.1:4000/auth/tesla/callback"},
        {"domain", std::nullopt, "http://127.0.0.1:4000", "http://127.0.0.1:4000/auth/tesla/callback"},
        {"localhost", std::nullopt, "https://home.example/base//", "https://home.example/base/auth/tesla/callback"},
        {"localhost", std::nullopt, std::nullopt, "/auth/tesla/callback"},
        {"localhost", std::nullopt, "not a url", "/auth/tesla/callback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.server.value_or("(none)"));
        EXPECT_EQ(redirectUri(c.mode, c.data, c.server), c.expected);
    }
}

TEST(TeslaAccountsRules, CountsConnectBlockAndLabel) {
    const auto data = answer({account(1, 1, true), account(2, 2, false)});
    EXPECT_EQ(accountsCountNote(true, data, 1), "2 total");
    EXPECT_EQ(accountsCountNote(true, std::nullopt, 0), "0 total");
    EXPECT_EQ(accountsCountNote(false, data, 1), "1 yours");
    EXPECT_TRUE(showsConnectBlock(std::nullopt, 1));
    EXPECT_TRUE(showsConnectBlock(1, 1));
    EXPECT_FALSE(showsConnectBlock(2, 1));
    EXPECT_FALSE(showsConnectBlock(2, std::nullopt));
    EXPECT_EQ(labelToAdd(""), "New account");
    EXPECT_EQ(labelToAdd("  "), "  ");
    EXPECT_EQ(signInPath(12), "/auth/tesla/start?account=12");
}

TEST(TeslaAccountsRules, LoadKeepsAnEditedDomainAndRecordsTheModeEcho) {
    PartnerFields fields;
    TeslaAccountsFull first;
    first.domain = "cars.example.com";
    first.redirect_mode = "domain";
    takeLoadedPartner(fields, first);
    EXPECT_EQ(fields.domain, "cars.example.com");
    EXPECT_EQ(fields.loadedDomain, "cars.example.com");
    EXPECT_EQ(fields.redirectMode, "domain");
    ASSERT_TRUE(fields.modeEcho);
    // The control's change from the load is the echo: nothing is sent, and the echo is gone.
    EXPECT_FALSE(redirectModeChangeSends(fields, "localhost", "domain"));
    EXPECT_FALSE(fields.modeEcho);
    // The member's own change is sent.
    EXPECT_TRUE(redirectModeChangeSends(fields, "domain", "localhost"));
    fields.redirectMode = "localhost";

    // An edit survives a reload; the loaded domain still moves on.
    fields.domain = "typed.example";
    TeslaAccountsFull second;
    second.domain = "other.example";
    takeLoadedPartner(fields, second);
    EXPECT_EQ(fields.domain, "typed.example");
    EXPECT_EQ(fields.loadedDomain, "other.example");
    // No mode from the server counts as "localhost": same as now, so no echo.
    EXPECT_EQ(fields.redirectMode, "localhost");
    EXPECT_FALSE(fields.modeEcho);

    // Once the server's domain equals the typed text, the field follows the server again.
    TeslaAccountsFull third;
    third.domain = "typed.example";
    takeLoadedPartner(fields, third);
    takeLoadedPartner(fields, second);
    EXPECT_EQ(fields.domain, "other.example");
}

TEST(TeslaAccountsRules, RegistrationStatusLines) {
    PartnerFields fields;
    TeslaAccountsFull registered;
    registered.partner_registered = true;
    takeLoadedPartner(fields, registered);
    EXPECT_EQ(fields.regStatus, "Partner account registered.");
    fields.regStatus = "Checking\u2026";
    takeLoadedPartner(fields, registered);
    EXPECT_EQ(fields.regStatus, "Checking\u2026");  // a shown status is never replaced by a load

    TeslaCheckResult check;
    check.registered = false;
    EXPECT_EQ(checkStatusText(check), "Not registered yet");
    check.error = "no key";
    EXPECT_EQ(checkStatusText(check), "Not registered yet \u2014 no key");
    check.registered = true;
    EXPECT_EQ(checkStatusText(check), "\u2713 Already registered with Tesla");

    TeslaRegisterResult reg;
    EXPECT_EQ(registerStatusText(reg), "Registration failed");
    reg.error = "domain unreachable";
    EXPECT_EQ(registerStatusText(reg), "domain unreachable");
    reg.ok = true;
    EXPECT_EQ(registerStatusText(reg), "\u2713 Registered");

    const std::pair<const char*, bool> tones[] = {
        {"\u2713 Registered", true},
        {"\u2713 Already registered with Tesla", true},
        {"Partner account registered.", true},
        {"Not registered yet", false},
        {"Not registered yet \u2014 registered elsewhere", false},
        {"Checking\u2026", false},
        {"Registering with Tesla\u2026", false},
        {"Registration failed", false},
    };
    for (const auto& [text, good] : tones) EXPECT_EQ(statusReportsRegistration(text), good) << text;
}

TEST(TeslaAccountsRules, DisconnectDialogWords) {
    TeslaAccountFull bare;
    EXPECT_EQ(disconnectTitle(bare), "Disconnect Tesla account?");
    EXPECT_EQ(disconnectMessage(bare).substr(0, 31), "Owner: you. Removes 0 cars, sav");
    TeslaAccountFull family;
    family.label = "Family";
    family.owner_email = "sam@example.com";
    family.cars = std::vector<TeslaAccountCar>{{"7SAYGDEE9PF000002", "Comet"}, {"5YJ3E7EB2NF000001", std::nullopt}};
    EXPECT_EQ(disconnectTitle(family), "Disconnect Family?");
    EXPECT_TRUE(disconnectMessage(family).starts_with("Owner: sam@example.com. Removes 2 cars,"));
    EXPECT_TRUE(disconnectMessage(family).ends_with("The owner must finish full revocation at Tesla."));
}

}  // namespace qv::app::pages
