// The sign-in page's rules without widgets.

#include <gtest/gtest.h>

#include "app/signin/LoginLogic.h"
#include "app/signin/ServerSetting.h"

namespace qv::app::pages {
namespace {

TEST(LoginLogic, ErrorTextsByFirstMatchingCode) {
    struct Case {
        const char* description;
        const char* shown;
    } cases[] = {
        {"weak_password", "Password needs at least 8 characters."},
        {"The server said: weak_password (min 8)", "Password needs at least 8 characters."},
        {"bad_email", "That doesn't look like an email address."},
        {"user exists", "That email already has an account — sign in instead."},
        {"signups_disabled", "Account creation is currently unavailable."},
        {"too_many attempts", "Too many attempts — wait a few minutes."},
        {"Server error (HTTP 401)", "That email or password didn't work."},
        {"Signed out — sign in again.", "That email or password didn't work."},
        // The first row wins when two codes appear.
        {"exists; weak_password", "Password needs at least 8 characters."},
        // Matching is case-sensitive.
        {"WEAK_PASSWORD", "WEAK_PASSWORD"},
        {"The demo isn't set up on this server yet.", "The demo isn't set up on this server yet."},
    };
    for (const auto& c : cases) EXPECT_EQ(messageForError(c.description), c.shown) << c.description;
}

TEST(LoginLogic, WhatAFormNeedsBeforeItIsSent) {
    struct Case {
        FormInput input;
        std::optional<Field> missing;
    } cases[] = {
        {{Mode::Login, "", "", "", ""}, Field::Email},
        {{Mode::Login, "", "a", "", ""}, Field::Password},
        {{Mode::Login, "", "a", "p", ""}, std::nullopt},
        // Sign-in ignores an old, different repeat.
        {{Mode::Login, "", "a", "p", "other"}, std::nullopt},
        {{Mode::Signup, "", "a", "p", ""}, Field::Password2},
        {{Mode::Signup, "", "a", "p", "p"}, std::nullopt},  // the name is never required
        {{Mode::Signup, "", " ", " ", " "}, std::nullopt},  // texts are taken as typed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(missingField(c.input), c.missing) << c.input.email.toStdString();
        EXPECT_EQ(canSubmit(c.input), !c.missing);
    }
    EXPECT_TRUE(passwordsDiffer({Mode::Signup, "", "a", "secret", "secret "}));
    EXPECT_FALSE(passwordsDiffer({Mode::Login, "", "a", "secret", "other"}));
}

TEST(LoginLogic, PasswordLengthCountsWhatTheMemberSees) {
    EXPECT_FALSE(passwordLongEnough("1234567"));
    EXPECT_TRUE(passwordLongEnough("12345678"));
    // Seven emoji (two UTF-16 units each) are seven characters.
    const QString emoji = QString::fromUtf8("😀😀😀😀😀😀😀");
    EXPECT_EQ(perceivedLength(emoji), 7);
    EXPECT_FALSE(passwordLongEnough(emoji));
    // A letter with a combining accent counts once.
    EXPECT_EQ(perceivedLength(QString::fromUtf8("e\u0301")), 1);
}

TEST(LoginLogic, ThemeCycleAndWidth) {
    EXPECT_EQ(nextAppearance("auto"), "space");
    EXPECT_EQ(nextAppearance("space"), "art");
    EXPECT_EQ(nextAppearance("art"), "light");
    EXPECT_EQ(nextAppearance("light"), "dark");
    EXPECT_EQ(nextAppearance("dark"), "auto");
    EXPECT_EQ(nextAppearance("sepia"), "space");
    EXPECT_TRUE(isWide(760));
    EXPECT_FALSE(isWide(759));
    EXPECT_TRUE(looksLikeEmail("a@"));
    EXPECT_FALSE(looksLikeEmail("driver"));
}

TEST(LoginLogic, TheRunsServerWinsElseTheTypedAddressMustBeOne) {
    struct Case {
        std::optional<std::string> given;
        const char* typed;
        std::optional<std::string> address;
        const char* error;
    } cases[] = {
        {"https://given.example", "https://typed.example", "https://given.example", ""},
        {std::nullopt, "  https://typed.example/base  ", "https://typed.example/base", ""},  // as given, trimmed
        {std::nullopt, "", std::nullopt, "Enter the server's address."},
        {std::nullopt, "ftp://typed.example", std::nullopt,
         "The server's address must start with https:// or http://."},
        {std::nullopt, "https://me:secret@typed.example", std::nullopt,
         "The server's address must not hold a user name or password."},
    };
    for (const auto& c : cases) {
        const ServerChoice choice = chooseServer(c.given, QString::fromUtf8(c.typed));
        EXPECT_EQ(choice.address, c.address) << c.typed;
        EXPECT_EQ(choice.error.toStdString(), c.error) << c.typed;
    }
}

TEST(LoginLogic, AShortWindowTightensThePageAndOnlyAWidePageIsCentred) {
    EXPECT_FALSE(isCompact(820));
    EXPECT_TRUE(isCompact(819));
    for (bool wide : {true, false}) {
        const PageSpacing roomy = pageSpacing(wide, false);
        const PageSpacing tight = pageSpacing(wide, true);
        EXPECT_LT(tight.column, roomy.column);
        EXPECT_LT(tight.top + tight.bottom, roomy.top + roomy.bottom);
        EXPECT_LT(tight.cardRows + tight.fields + tight.card, roomy.cardRows + roomy.fields + roomy.card);
        EXPECT_EQ(tight.side, roomy.side);  // the width stays as it was
    }
    EXPECT_EQ(columnTop(true, 1000, 700), 150);
    EXPECT_EQ(columnTop(true, 600, 700), 0);  // taller than the room: from the top, scrolling
    EXPECT_EQ(columnTop(false, 1000, 700), 0);
}

TEST(ServerSetting, TheRunTimeAddressOverridesTheBuildsAndBadTextCountsAsNone) {
    setServerOverride("http://127.0.0.1:9");
    EXPECT_EQ(hostedServerURL(), "http://127.0.0.1:9");
    setServerOverride("not an address");
    EXPECT_EQ(hostedServerURL(), buildDefaultServerURL());
    setServerOverride("ftp://example.org");
    EXPECT_EQ(hostedServerURL(), buildDefaultServerURL());
    setServerOverride(std::nullopt);
    EXPECT_EQ(hostedServerURL(), buildDefaultServerURL());
}

}  // namespace
}  // namespace qv::app::pages
