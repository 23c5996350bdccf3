// What the account cards say, decided without a widget: the deletion block
// each kind of member gets, the "Server" row, the key states and the links.

#include <gtest/gtest.h>

#include "app/settings/AccountCard.h"
#include "app/settings/DesktopLinksCard.h"
#include "app/settings/VirtualKeyCard.h"

namespace qv::app::pages {
namespace {

User member(std::optional<std::int64_t> id, std::optional<std::string> role) {
    User user;
    user.id = id;
    user.role = std::move(role);
    return user;
}

TEST(AccountTextsTest, WhoMayDeleteAnAccountHere) {
    struct Case {
        bool demo;
        std::optional<User> user;
        DeletionKind kind;
    };
    const Case cases[] = {
        {true, member(1, "member"), DeletionKind::demo},  // the demo first, whoever it names
        {false, member(1, "member"), DeletionKind::personal},
        {false, member(1, "admin"), DeletionKind::personal},
        {false, member(1, std::nullopt), DeletionKind::personal},
        {false, member(1, "link"), DeletionKind::sharedLink},  // a shared link, though not the demo
        {false, member(std::nullopt, "member"), DeletionKind::sharedLink},
        {false, std::nullopt, DeletionKind::sharedLink},
    };
    for (const auto& c : cases) EXPECT_EQ(deletionKindOf(c.demo, c.user), c.kind) << c.demo;
}

TEST(AccountTextsTest, TheServerRowShowsTheHostAlone) {
    struct Case {
        std::optional<std::string> stored;
        const char* shown;
    };
    const Case cases[] = {
        {"https://cars.example.net:8443/quorvel/", "cars.example.net"},
        {"http://127.0.0.1:5173", "127.0.0.1"},
        {std::nullopt, "\u2014"},
        {"not a url", "\u2014"},
        {"file:///tmp/x", "\u2014"},  // no host
    };
    for (const auto& c : cases)
        EXPECT_EQ(serverHostText(c.stored), QString::fromUtf8(c.shown)) << c.stored.value_or("(none)");
}

TEST(AccountTextsTest, KeyStatesAndLinkExamples) {
    EXPECT_EQ(keyStateText(true), QStringLiteral("paired"));
    EXPECT_EQ(keyStateText(false), QStringLiteral("not paired"));
    EXPECT_EQ(keyStateText(std::nullopt), QStringLiteral("unknown"));
    const auto examples = desktopLinkExamples(QStringLiteral("5YJ3E7EB2NF000001"));
    ASSERT_EQ(examples.size(), 4);
    EXPECT_EQ(examples[1], QStringLiteral("xdg-open \"quorvel://car/5YJ3E7EB2NF000001?page=controls\""));
}

}  // namespace
}  // namespace qv::app::pages
