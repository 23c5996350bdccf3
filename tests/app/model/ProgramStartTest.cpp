// Which server a program's run uses: --server wins and a bad one ends the
// program; the session's QUORVEL_SERVER_URL is taken when usable and only
// reported when not; neither text is repeated in a message. Worker threads
// share the malloc arenas instead of taking one each.

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <string_view>
#include <thread>
#include <vector>

#include "app/model/ProgramStart.h"

namespace program_start_test {

// The allocator's arenas, as it lists them.
int arenaCount() {
    char* text = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    malloc_info(0, out);
    std::fclose(out);
    int count = 0;
    for (std::string_view rest(text, length); rest.find("<heap nr=") != std::string_view::npos; ++count)
        rest.remove_prefix(rest.find("<heap nr=") + 1);
    std::free(text);
    return count;
}

// Eight threads allocating at once, as a busy task pool does; ends the
// process with 0 when they added no arena past three.
[[noreturn]] void allocateOnEightThreads() {
    ::unsetenv("MALLOC_ARENA_MAX");
    ::unsetenv("GLIBC_TUNABLES");
    qv::app::shareMallocArenas();
    const int before = arenaCount();
    std::latch allocated(8);
    std::latch done(1);
    std::vector<void*> blocks(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            blocks[i] = std::malloc(4096);
            allocated.count_down();
            done.wait();
            std::free(blocks[i]);
        });
    allocated.wait();
    const int after = arenaCount();
    done.count_down();
    for (std::thread& thread : threads) thread.join();
    ::_exit(after <= std::max(before, 3) ? 0 : 1);
}

}  // namespace program_start_test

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

// In a process of its own: arenas, once made, last.
TEST(ProgramStart, WorkerThreadsShareTheMallocArenas) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(program_start_test::allocateOnEightThreads(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qv::app
