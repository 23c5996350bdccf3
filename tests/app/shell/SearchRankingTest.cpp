// The row that the typed words name comes first in its group, so that Return
// opens it, whatever entries matched only through their keywords.

#include <gtest/gtest.h>

#include "app/shell/SearchHits.h"
#include "core/model/Account.h"
#include "core/model/OnDemandReader.h"
#include "support/TestHome.h"

namespace qv::app::shell {
namespace {

TEST(SearchRankingTest, HowATitleAnswersAQuery) {
    struct Case {
        const char* query;
        const char* title;
        TitleMatch match;
    };
    const Case cases[] = {
        {"access log", "Access log", TitleMatch::exact},
        {"  ACCESS   Log ", "Access log", TitleMatch::exact},  // case and blanks do not count
        {"tunnel", "Tunnel", TitleMatch::exact},
        {"log access", "Access log", TitleMatch::allWords},  // every word, not in the title's order
        {"log", "Access log", TitleMatch::allWords},
        {"tunnel", "Admin tools", TitleMatch::elsewhere},  // a keyword only
        {"ecran", "Écran", TitleMatch::exact},             // accents fold
        {"", "Tunnel", TitleMatch::elsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(titleMatch(QString::fromUtf8(c.query), QString::fromUtf8(c.title)), c.match);
    }
}

// Against the shipped catalogue, as an administrator sees it.
TEST(SearchRankingTest, ThePageNamedIsTheFirstHit) {
    qv::test::TestHome home;
    AppModel model;
    model.setSummary(decode<Summary>(R"({"vehicles":[],"settings":{"is_admin":true}})"));
    ASSERT_TRUE(model.isAdmin());
    struct Case {
        const char* query;
        const char* first;
    };
    const Case cases[] = {
        {"access log", "setting.admin-access-log"},
        {"tunnel", "setting.admin-tunnel"},
        {"system log", "setting.admin-system-log"},
        {"storage", "setting.admin-storage"},
        {"Drives", "page.drives"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        SearchState state;
        state.query = QString::fromUtf8(c.query);
        const auto hits = flatHits(hitGroups(model, state));
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().id, QString::fromUtf8(c.first));
    }
}

TEST(SearchRankingTest, TheRestKeepTheirOrder) {
    const auto hit = [](const char* id, const char* title) {
        return Hit{QString::fromUtf8(id), QString::fromUtf8(title), {}, {}, hit::OpenPage{Dest::settings}};
    };
    std::vector<Hit> hits{hit("a", "Admin tools"), hit("b", "Log book"), hit("c", "Access log"), hit("d", "System log"),
                          hit("e", "Log")};
    rankByTitle(hits, QStringLiteral("log"));
    std::vector<QString> order;
    for (const Hit& h : hits) order.push_back(h.id);
    EXPECT_EQ(order, (std::vector<QString>{"e", "b", "c", "d", "a"}));
}

}  // namespace
}  // namespace qv::app::shell
