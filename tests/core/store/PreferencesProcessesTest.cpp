// Preferences written by real processes at once: none loses a key of the
// other, also when one of them is stopped (SIGSTOP) while it holds the lock,
// is passed by, and resumes later.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "core/store/FileLayer.h"
#include "core/store/SharedDefaults.h"
#include "core/store/SuiteLock.h"
#include "support/TestHome.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

// Stops its own process at one chosen call on the suite's temporary file:
// while writing it (before the lock is checked again) or just before renaming
// it into place (after that check: the narrowest window).
class StopOnce : public files::Layer {
public:
    enum class At { writing, renaming };
    StopOnce(At at, int nth) : at_(at), left_(nth) { files::setLayerForTesting(this); }
    ~StopOnce() override { files::setLayerForTesting(nullptr); }

    int fsync(int fd) override {
        if (at_ == At::writing) stopOnTheNth();
        return Layer::fsync(fd);
    }
    int rename(const char* from, const char* to) override {
        if (at_ == At::renaming && std::strstr(from, ".tmp-")) stopOnTheNth();
        return Layer::rename(from, to);
    }

private:
    void stopOnTheNth() {
        if (--left_ == 0) ::raise(SIGSTOP);
    }
    At at_;
    std::atomic<int> left_;
};

// A writer process: `count` keys "<prefix><i>", one write each; exits 0 when
// every one of them reached the disk, at once or with a later write.
pid_t startWriter(const std::filesystem::path& file, const std::string& prefix, int count,
                  std::optional<StopOnce::At> stopAt = std::nullopt, int stopAtWrite = 0) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::optional<StopOnce> stop;
    if (stopAt) stop.emplace(*stopAt, stopAtWrite);
    int code = 0;
    {
        SharedDefaults suite(file);
        for (int i = 0; i < count; ++i) {
            const WriteResult written = suite.set(prefix + std::to_string(i), i);
            // A lock not had in time keeps the change for a later write: only another error counts.
            if (!written && written.error != EWOULDBLOCK) code = 2;
        }
        // What still waits for the lock goes with the next write.
        for (int retry = 0; retry < 50 && suite.hasUnsavedChanges(); ++retry) suite.remove(prefix + "none");
        if (suite.hasUnsavedChanges()) code = 3;
    }
    ::_exit(code);
}

// Stops its own process while it holds the lock, at its flushes of the
// suite's temporary file: the last `run` of every `period`, `times` in all.
// A run as long as a write's lock rounds has one write passed by in each.
class StopInRuns : public files::Layer {
public:
    StopInRuns(int period, int run, int times) : period_(period), run_(run), left_(times) {
        files::setLayerForTesting(this);
    }
    ~StopInRuns() override { files::setLayerForTesting(nullptr); }
    int fsync(int fd) override {
        if (left_ > 0 && ++seen_ % period_ >= period_ - run_) {
            --left_;
            ::raise(SIGSTOP);
        }
        return Layer::fsync(fd);
    }

private:
    int period_;
    int run_;
    std::atomic<int> left_;
    std::atomic<int> seen_ = 0;
};

// A writer process that adds one to "count" `count` times, each a
// read-modify-write; exits 0 when every increment reached the disk.
pid_t startCounter(const std::filesystem::path& file, int count, int stops = 0) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // Runs of five: every lock round of one write is passed by.
    std::optional<StopInRuns> stop;
    if (stops > 0) stop.emplace(count / (stops / 5), 5, stops);
    int code = 0;
    {
        SharedDefaults suite(file);
        for (int i = 0; i < count; ++i) {
            const WriteResult written = suite.update([](Json& root) { root["count"] = root.value("count", 0) + 1; });
            // A lock not had, or passed by each time, keeps the change: only another error counts.
            if (!written && written.error != EWOULDBLOCK && written.error != ENOLCK) code = 2;
        }
        for (int retry = 0; retry < 50 && suite.hasUnsavedChanges(); ++retry) suite.catchUp();
        if (suite.hasUnsavedChanges()) code = 3;
    }
    ::_exit(code);
}

// Waits for a child to end, or to stop when `stopped`; kills it past the limit.
bool waitFor(pid_t pid, int& status, std::chrono::seconds limit, bool stopped = false) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG | (stopped ? WUNTRACED : 0));
        if (done == pid) return true;
        if (done < 0 || std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(2ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

void expectExitedCleanly(pid_t pid, const char* who) {
    int status = 0;
    ASSERT_TRUE(waitFor(pid, status, 120s)) << who << " did not finish";
    ASSERT_TRUE(WIFEXITED(status)) << who;
    EXPECT_EQ(WEXITSTATUS(status), 0) << who << ": 2 = a write failed, 3 = a change never reached the disk";
}

int countKeys(const std::filesystem::path& file, const std::string& prefix, int count) {
    SharedDefaults suite(file);
    int found = 0;
    for (int i = 0; i < count; ++i) {
        const bool there = suite.integer(prefix + std::to_string(i)) == i;
        found += there ? 1 : 0;
        if (!there) ADD_FAILURE() << "missing " << prefix << i;
    }
    return found;
}

// A folder in memory where there is one: the writes are many, and each one
// waits for the disk otherwise (the lock is what is tested, not the disk).
struct QuickFolder {
    QuickFolder() {
        std::error_code error;
        const bool shm = std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0;
        std::string pattern =
            ((shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) / "quorvel-XXXXXX")
                .string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~QuickFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

TEST(PreferencesAcrossProcesses, TwoWritersOfThreeThousandWritesEachLoseNothing) {
    QuickFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const auto file = folder.path / "suite.json";
    constexpr int kWrites = 3000;
    const pid_t first = startWriter(file, "first.", kWrites);
    const pid_t second = startWriter(file, "second.", kWrites);
    expectExitedCleanly(first, "the first writer");
    expectExitedCleanly(second, "the second writer");
    EXPECT_EQ(countKeys(file, "first.", kWrites), kWrites);
    EXPECT_EQ(countKeys(file, "second.", kWrites), kWrites);
}

TEST(PreferencesAcrossProcesses, AWriterStoppedWithTheLockIsPassedByAndLosesNothingWhenResumed) {
    constexpr int kWrites = 300;
    for (const auto at : {StopOnce::At::writing, StopOnce::At::renaming}) {
        const char* where = at == StopOnce::At::writing ? "stopped while writing" : "stopped before renaming";
        test::TestHome home;
        const auto file = home.root() / "config" / "suite.json";
        const pid_t stopped = startWriter(file, "stopped.", kWrites, at, kWrites / 2);
        int status = 0;
        ASSERT_TRUE(waitFor(stopped, status, 60s, true)) << where;
        ASSERT_TRUE(WIFSTOPPED(status)) << where << ": it should have stopped mid-write";

        // The other writer passes the stopped holder by and finishes all its writes.
        const pid_t other = startWriter(file, "other.", kWrites);
        expectExitedCleanly(other, "the other writer");
        EXPECT_EQ(countKeys(file, "other.", kWrites), kWrites) << where;

        // Resumed, the stopped writer's late write must not land over the other's.
        ::kill(stopped, SIGCONT);
        expectExitedCleanly(stopped, where);
        EXPECT_EQ(countKeys(file, "other.", kWrites), kWrites) << where << ": the late write clobbered the other's";
        EXPECT_EQ(countKeys(file, "stopped.", kWrites), kWrites) << where;
    }
}

// One counter, two writers: the one stopped while it holds the lock, twenty
// times (five times in a row in one write, four times over), is passed by by
// the other each time and loses no increment of its own nor of the other's
// when resumed.
TEST(PreferencesAcrossProcesses, AWriterStoppedTwentyTimesLosesNoIncrement) {
    constexpr int kOwn = 100;
    constexpr int kStops = 20;
    constexpr int kOthers = 10;  // the other writer's increments at each stop
    test::TestHome home;
    const auto file = home.root() / "config" / "suite.json";
    const pid_t stopped = startCounter(file, kOwn, kStops);
    for (int round = 0; round < kStops; ++round) {
        int status = 0;
        ASSERT_TRUE(waitFor(stopped, status, 60s, true)) << "stop " << round;
        ASSERT_TRUE(WIFSTOPPED(status)) << "stop " << round << ": it should have stopped mid-write";
        expectExitedCleanly(startCounter(file, kOthers), "the other writer");
        ::kill(stopped, SIGCONT);
    }
    expectExitedCleanly(stopped, "the writer stopped twenty times");
    EXPECT_EQ(SharedDefaults(file).integer("count"), kOwn + kStops * kOthers);
}

// A running holder is waited for; past the limit the change stays in memory,
// nothing is written without the lock, and it is written once the lock is free.
TEST(PreferencesAcrossProcesses, NothingIsWrittenWithoutTheLock) {
    test::TestHome home;
    const auto file = home.root() / "config" / "suite.json";
    SharedDefaults suite(file);
    ASSERT_TRUE(suite.set("before", 1));
    const auto lockFile = SuiteLock::lockFileOf(file);
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // a running holder that keeps it past the limit

    const WriteResult waited = suite.set("during", 2);
    EXPECT_EQ(waited.error, EWOULDBLOCK);
    EXPECT_EQ(suite.integer("during"), 2) << "kept in memory";
    EXPECT_TRUE(suite.hasUnsavedChanges());
    EXPECT_FALSE(SharedDefaults(file).contains("during")) << "written without the lock";

    ::close(fd);
    suite.catchUp();  // the watcher's retry
    EXPECT_FALSE(suite.hasUnsavedChanges());
    EXPECT_EQ(SharedDefaults(file).integer("during"), 2);
    EXPECT_EQ(SharedDefaults(file).integer("before"), 1);
}

}  // namespace
}  // namespace qv
