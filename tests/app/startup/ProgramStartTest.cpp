// Which server a program's run uses: --server wins and a bad one ends the
// program; the session's QUORVEL_SERVER_URL is taken when usable and only
// reported when not; neither text is repeated in a message. The cache files
// that earlier versions kept between starts go, and nothing else of the
// cache with them.

#include <gtest/gtest.h>

#include "app/startup/ProgramStart.h"
#include "core/store/CacheFiles.h"
#include "support/TestHome.h"

namespace qv::startup {
namespace {

TEST(ProgramStart, TheServerOfARun) {
    using Text = std::optional<std::string>;
    struct Case {
        const char* what;
        Text option;
        Text environment;
        Text server;
        bool refused;
        bool noticed;
    };
    const Case cases[] = {
        {"nothing given", {}, {}, {}, false, false},
        {"the option", "https://cars.example", {}, "https://cars.example", false, false},
        {"the option wins", "https://a.example", "https://b.example", "https://a.example", false, false},
        {"a bad option ends the run", "ftp://user:secret@x", "https://b.example", {}, true, false},
        {"an empty option ends the run", "", {}, {}, true, false},
        {"the environment", {}, "http://localhost:8080", "http://localhost:8080", false, false},
        {"an empty environment is none", {}, "", {}, false, false},
        // Handed on all the same: the override counts an unusable text as none.
        {"a bad environment is told", {}, "not a url", "not a url", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ServerChoice choice = chooseServer(c.option, c.environment);
        EXPECT_EQ(choice.server, c.server);
        EXPECT_EQ(choice.refusal.has_value(), c.refused);
        EXPECT_EQ(choice.notice.has_value(), c.noticed);
        for (const auto& message : {choice.refusal, choice.notice}) {
            if (!message) continue;
            EXPECT_EQ(message->find("secret"), std::string::npos) << *message;
            EXPECT_EQ(message->find("not a url"), std::string::npos) << *message;
        }
    }
}

TEST(ProgramStart, TheFilesEarlierVersionsKeptAreRemovedAndNothingElse) {
    qv::test::TestHome home;
    const auto earlier = earlierKeptFiles();
    ASSERT_FALSE(earlier.empty());
    for (const auto& key : earlier) ASSERT_TRUE(cachefiles::write(key, "kept by an earlier version").ok()) << key;
    for (const auto& key : {"cars", "backdrop.kept.quorvel"}) ASSERT_TRUE(cachefiles::write(key, "ours").ok()) << key;

    removeEarlierKeptFiles();
    for (const auto& key : earlier) EXPECT_FALSE(cachefiles::read(key)) << key;
    for (const auto& key : {"cars", "backdrop.kept.quorvel"}) EXPECT_EQ(cachefiles::read(key), "ours") << key;
    // Once gone, a start finds nothing to remove and says nothing.
    removeEarlierKeptFiles();
}

}  // namespace
}  // namespace qv::startup
