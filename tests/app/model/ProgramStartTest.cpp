// Which server a program's run uses: --server wins and a bad one ends the
// program; the session's QUORVEL_SERVER_URL is taken when usable and only
// reported when not; neither text is repeated in a message.

#include <gtest/gtest.h>

#include "app/model/ProgramStart.h"

namespace qv::app {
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

}  // namespace
}  // namespace qv::app
