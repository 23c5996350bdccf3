// The preferences file when the disk or another process fails: a full or
// read-only disk, a passing read error, a damaged file, a folder in its place,
// a stopped process holding the lock, the file size limit, a killed write.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <thread>

#include "core/store/FileLock.h"
#include "core/store/Paths.h"
#include "core/store/Preferences.h"
#include "core/store/SharedDefaults.h"
#include "core/store/Store.h"
#include "core/store/SuiteLock.h"
#include "support/FaultyFiles.h"
#include "support/TestHome.h"

namespace qv {
namespace {

using Call = test::FaultyFiles::Call;

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Json fileJson(const std::filesystem::path& file) { return parseJson(fileText(file)); }

// Every report of the suites, in order.
struct Reports {
    Reports() {
        SharedDefaults::setWriteReporter([this](const std::filesystem::path&, const WriteResult& result) {
            {
                std::lock_guard lock(mutex);
                seen.push_back(result);
            }
            arrived.notify_all();
        });
    }
    ~Reports() { SharedDefaults::setWriteReporter({}); }
    std::vector<WriteResult> all() {
        std::lock_guard lock(mutex);
        return seen;
    }
    // The watcher's thread may be the one whose write recovered: its report
    // comes from that thread, a moment after the write.
    std::vector<WriteResult> untilRecovered() {
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, std::chrono::seconds(5), [this] { return !seen.empty() && seen.back().ok(); });
        return seen;
    }
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<WriteResult> seen;
};

class SuiteFaultTest : public ::testing::Test {
protected:
    test::TestHome home;
    std::filesystem::path file = home.root() / "config" / "suite.json";
};

TEST_F(SuiteFaultTest, AFailedWriteIsReportedKeptInMemoryAndWrittenWhenTheDiskRecovers) {
    struct Case {
        const char* why;
        Call call;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"a full disk", Call::write, ENOSPC, "the disk is full"},
        {"a read-only folder", Call::open, EROFS, "the settings folder is read-only"},
        {"a failed rename", Call::rename, EIO, "the disk refused the write"},
        {"a failed flush", Call::fsync, ENOSPC, "the disk is full"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        Reports reports;
        SharedDefaults suite(file);
        ASSERT_TRUE(suite.set("address", "https://old.example"));
        ASSERT_TRUE(suite.set("generation", 2));

        test::FaultyFiles disk;
        disk.fail(c.call, c.error, -1, c.call == Call::open ? "suite.json.tmp" : "");
        const WriteResult failed = suite.set("address", "https://new.example");
        EXPECT_EQ(failed.error, c.error) << c.why;
        EXPECT_EQ(failed.reason(), c.reason) << c.why;
        EXPECT_EQ(suite.string("address"), "https://new.example") << c.why;
        // The next write of another key re-reads the file: the change must survive it.
        EXPECT_FALSE(suite.update([](Json& root) { root["generation"] = root.value("generation", 0) + 1; })) << c.why;
        EXPECT_EQ(suite.string("address"), "https://new.example") << c.why;
        EXPECT_EQ(suite.integer("generation"), 3) << c.why << ": never backwards";
        EXPECT_TRUE(suite.hasUnsavedChanges()) << c.why;
        EXPECT_EQ(fileJson(file)["address"], "https://old.example") << c.why << ": the file is intact";

        disk.heal();
        suite.catchUp();  // the watcher's retry
        EXPECT_FALSE(suite.hasUnsavedChanges()) << c.why;
        EXPECT_EQ(fileJson(file)["address"], "https://new.example") << c.why;
        EXPECT_EQ(fileJson(file)["generation"], 3) << c.why;
        const auto seen = reports.untilRecovered();
        ASSERT_GE(seen.size(), 2u) << c.why;
        EXPECT_EQ(seen.front().error, c.error) << c.why;
        std::string told;
        for (const auto& report : seen) told += " " + std::to_string(report.error);
        EXPECT_TRUE(seen.back().ok()) << c.why << ": the recovery is reported too; reports (errno):" << told;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << c.why << ": " << entry.path();
    }
}

// A caller that tells the member "not saved" drops the refused change: it is
// neither in memory nor written by a later retry. A change kept before it
// stays kept.
TEST_F(SuiteFaultTest, ADroppedRefusalNeverLandsLater) {
    struct Case {
        const char* why;
        Call call;
        int error;
    };
    const Case cases[] = {
        {"a full disk", Call::write, ENOSPC},
        {"a lock that can't be taken", Call::flock, ENOLCK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove(file);
        SharedDefaults suite(file);
        ASSERT_TRUE(suite.set("address", "https://old.example"));
        {
            test::FaultyFiles disk;
            disk.fail(c.call, c.error);
            EXPECT_FALSE(suite.set("generation", 3));  // kept
            const WriteResult refused = suite.set("address", "https://new.example", IfRefused::drop);
            EXPECT_EQ(refused.error, c.error);
            EXPECT_EQ(suite.string("address"), "https://old.example");
            EXPECT_FALSE(suite.update([](Json& root) { root["order"] = "lock"; }, IfRefused::drop));
            EXPECT_FALSE(suite.contains("order"));
            EXPECT_EQ(suite.integer("generation"), 3);
            EXPECT_TRUE(suite.hasUnsavedChanges());
        }
        suite.catchUp();  // the watcher's retry
        EXPECT_FALSE(suite.hasUnsavedChanges());
        const Json stored = fileJson(file);
        EXPECT_EQ(stored["address"], "https://old.example");
        EXPECT_FALSE(stored.contains("order"));
        EXPECT_EQ(stored["generation"], 3);
        // Asked again on a disk that takes it, it lands.
        EXPECT_TRUE(suite.set("address", "https://new.example", IfRefused::drop));
        EXPECT_EQ(fileJson(file)["address"], "https://new.example");
    }
}

// A window's read of what another process just wrote takes no file lock, so
// that a writer holding it never keeps the window waiting.
TEST_F(SuiteFaultTest, ARereadTakesInAnotherWriteWithoutTheLock) {
    SharedDefaults ours(file);
    ASSERT_TRUE(ours.set("address", "https://old.example"));
    {
        SharedDefaults another(file);  // as another process would
        ASSERT_TRUE(another.set("address", "https://new.example"));
    }
    test::FaultyFiles disk;
    disk.fail(Call::flock, EWOULDBLOCK);
    ours.reread();
    EXPECT_EQ(ours.string("address"), "https://new.example");
    EXPECT_EQ(disk.failures(), 0) << "the lock was asked for";
}

TEST_F(SuiteFaultTest, APassingReadErrorKeepsTheValuesAndTriesAgain) {
    struct Case {
        const char* why;
        Call call;
        int error;
    };
    const Case cases[] = {
        {"too many open files", Call::open, EMFILE},
        {"an I/O error on read", Call::read, EIO},
        {"an interrupted open", Call::open, EINTR},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(file.parent_path());
        SharedDefaults ours(file);
        SharedDefaults theirs(file);  // another process
        ASSERT_TRUE(ours.set("serverURL", "https://cars.example"));
        ASSERT_TRUE(ours.set("session", 7));
        EXPECT_EQ(theirs.integer("session"), 7);
        ASSERT_TRUE(ours.set("session", 8));
        {
            test::FaultyFiles disk;
            disk.fail(c.call, c.error, -1, c.call == Call::open ? "suite.json" : "");
            theirs.catchUp();
            EXPECT_EQ(theirs.string("serverURL"), "https://cars.example") << c.why;
            EXPECT_EQ(theirs.integer("session"), 7) << c.why << ": the last value read";
            // A write meanwhile would drop what it could not read: it waits.
            EXPECT_FALSE(theirs.set("late", true)) << c.why;
            EXPECT_TRUE(theirs.boolean("late")) << c.why;
        }
        theirs.catchUp();
        EXPECT_EQ(theirs.integer("session"), 8) << c.why;
        EXPECT_TRUE(theirs.boolean("late")) << c.why;
        ours.catchUp();
        EXPECT_TRUE(ours.boolean("late")) << c.why;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << c.why << ": " << entry.path();
    }
}

TEST_F(SuiteFaultTest, ADamagedFileIsSetAsideWithoutOverwritingAnEarlierCopy) {
    std::filesystem::create_directories(file.parent_path());
    auto aside = [&](const char* suffix) {
        auto path = file;
        path += suffix;
        return path;
    };
    std::ofstream(file) << "{\"first\": damaged";
    SharedDefaults suite(file);
    EXPECT_FALSE(suite.contains("first"));
    ASSERT_TRUE(suite.set("kept", "yes"));
    EXPECT_EQ(fileText(aside(".damaged")), "{\"first\": damaged");

    // Damaged again while running: what this process knows is written back.
    std::ofstream(file) << "[\"second\"";
    suite.catchUp();
    EXPECT_EQ(suite.string("kept"), "yes");
    EXPECT_EQ(fileJson(file)["kept"], "yes");
    EXPECT_EQ(fileText(aside(".damaged")), "{\"first\": damaged");
    EXPECT_EQ(fileText(aside(".damaged-1")), "[\"second\"");

    // A folder in the file's place, beside the earlier copies: set aside too, and saving goes on.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    suite.catchUp();
    EXPECT_TRUE(suite.set("after", 1));
    EXPECT_EQ(fileJson(file)["after"], 1);
    EXPECT_TRUE(std::filesystem::is_directory(aside(".damaged-2")));

    // A socket in its place: set aside like the folder, not a read error for ever.
    std::filesystem::remove(file);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", file.c_str());
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << file;
    suite.catchUp();
    EXPECT_TRUE(suite.set("afterSocket", 1));
    EXPECT_EQ(fileJson(file)["afterSocket"], 1);
    EXPECT_TRUE(std::filesystem::is_socket(aside(".damaged-3")));
    ::close(socket);
}

// Something other than a file where the lock belongs once refused every
// later write for good: it goes aside, and saving works at once.
TEST_F(SuiteFaultTest, SomethingElseInTheLocksPlaceIsSetAside) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::function<bool(const std::filesystem::path&)> isIt;
    };
    const Case cases[] = {
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); },
         [](const auto& path) { return std::filesystem::is_directory(path); }},
        {"a link", [](const auto& path) { std::filesystem::create_symlink("/dev/null", path); },
         [](const auto& path) { return std::filesystem::is_symlink(path); }},
        {"a pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         [](const auto& path) { return std::filesystem::is_fifo(path); }},
    };
    std::filesystem::create_directories(file.parent_path());
    const auto lock = SuiteLock::lockFileOf(file);
    auto aside = lock;
    aside += ".not-a-file";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(lock);
        c.make(lock);
        SharedDefaults suite(file);
        ASSERT_TRUE(suite.set("key", c.what));
        EXPECT_EQ(fileJson(file)["key"], c.what);
        EXPECT_TRUE(std::filesystem::is_regular_file(lock));
        EXPECT_TRUE(c.isIt(aside));
        std::filesystem::remove_all(aside);
    }
}

// A valid file past the size bound could take no new key, and each write
// rewrote all of it: it goes aside at the first read, and saving works again.
TEST_F(SuiteFaultTest, AFileOverTheSizeBoundIsSetAsideAtStart) {
    std::filesystem::create_directories(file.parent_path());
    Json big = Json::object();
    big["filler"] = std::string(SharedDefaults::kMostBytes, 'x');
    const std::string text = dumpJson(big);
    std::ofstream(file) << text;
    SharedDefaults suite(file);
    EXPECT_FALSE(suite.contains("filler"));
    ASSERT_TRUE(suite.set("fresh", 1));
    EXPECT_EQ(fileJson(file), (Json{{"fresh", 1}}));
    auto aside = file;
    aside += ".too-large";
    EXPECT_EQ(fileText(aside), text);
}

// Passes the writer on this thread by at each of its writes, as a process
// that found it stopped would: moves its lock aside, and another writer adds
// one to the count before the late write is refused.
class PassedByAtEveryWrite : public files::Layer {
public:
    PassedByAtEveryWrite(const std::filesystem::path& file, SharedDefaults& other)
        : lock_(SuiteLock::lockFileOf(file)), other_(other), writer_(std::this_thread::get_id()) {
        files::setLayerForTesting(this);
    }
    ~PassedByAtEveryWrite() override { files::setLayerForTesting(nullptr); }
    int fsync(int fd) override {
        if (std::this_thread::get_id() == writer_ && !passing_) {
            passing_ = true;
            auto aside = lock_;
            aside += ".passed";
            ::rename(lock_.c_str(), aside.c_str());
            EXPECT_TRUE(other_.update(addOne));
            ++passes;
            passing_ = false;
        }
        return Layer::fsync(fd);
    }
    static void addOne(Json& root) { root["count"] = root.value("count", 0) + 1; }
    int passes = 0;

private:
    std::filesystem::path lock_;
    SharedDefaults& other_;
    std::thread::id writer_;
    bool passing_ = false;
};

// A change that could not be written is kept as the change, not as the value
// it gave: written later over the newer count, an increment still adds one.
TEST_F(SuiteFaultTest, AnIncrementKeptWhileAnotherProcessWroteStillAddsOne) {
    struct Case {
        const char* why;
        int expectedError;
        std::function<void(SharedDefaults& ours, SharedDefaults& theirs)> write;
    };
    const Case cases[] = {
        {"passed by in every lock round", ENOLCK,
         [this](SharedDefaults& ours, SharedDefaults& theirs) {
             PassedByAtEveryWrite passer(file, theirs);
             EXPECT_EQ(ours.update(PassedByAtEveryWrite::addOne).error, ENOLCK);
             EXPECT_GT(passer.passes, 1) << "the write tries again when passed by";
         }},
        {"the lock kept by a running process past the wait", EWOULDBLOCK,
         [this](SharedDefaults& ours, SharedDefaults& theirs) {
             const int fd = ::open(SuiteLock::lockFileOf(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::flock(fd, LOCK_EX), 0);
             EXPECT_EQ(ours.update(PassedByAtEveryWrite::addOne).error, EWOULDBLOCK);
             ::close(fd);
             // The holder's own increment, once it lets go.
             EXPECT_TRUE(theirs.update(PassedByAtEveryWrite::addOne));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(file.parent_path());
        Reports reports;
        SharedDefaults ours(file);
        SharedDefaults theirs(file);
        ASSERT_TRUE(ours.set("count", 10));
        ASSERT_EQ(theirs.integer("count"), 10);

        c.write(ours, theirs);
        const int theirIncrements = int(fileJson(file)["count"].get<int>()) - 10;
        EXPECT_GT(theirIncrements, 0);
        EXPECT_TRUE(ours.hasUnsavedChanges());
        ASSERT_FALSE(reports.all().empty());
        EXPECT_EQ(reports.all().front().error, c.expectedError) << "the failure is reported";

        ours.catchUp();  // the watcher's retry
        EXPECT_FALSE(ours.hasUnsavedChanges());
        EXPECT_EQ(fileJson(file)["count"], 10 + theirIncrements + 1) << "every increment is on the disk";
        EXPECT_EQ(ours.integer("count"), 10 + theirIncrements + 1);
        // Written once: a later write does not add it again.
        ASSERT_TRUE(ours.set("other", 1));
        EXPECT_EQ(fileJson(file)["count"], 10 + theirIncrements + 1);
    }
}

TEST_F(SuiteFaultTest, ChangesOfAnotherProcessArriveThroughTheWatcher) {
    SharedDefaults ours(file);
    SharedDefaults theirs(file);
    ASSERT_TRUE(ours.set("a", 1));
    EXPECT_EQ(theirs.integer("a"), 1);
    ASSERT_TRUE(ours.set("a", 2));
    // No call here: the watcher thread takes the change in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (theirs.integer("a") != 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(theirs.integer("a"), 2);
}

// A child that takes the lock and stops itself, as a debugger or SIGSTOP would.
class StoppedHolder {
public:
    explicit StoppedHolder(const std::filesystem::path& lockFile) {
        std::filesystem::create_directories(lockFile.parent_path());
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
            ::flock(fd, LOCK_EX);
            [[maybe_unused]] auto written = ::write(ready[1], "x", 1);
            ::raise(SIGSTOP);
            ::_exit(0);
        }
        char byte;
        [[maybe_unused]] auto got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        int status = 0;
        ::waitpid(pid_, &status, WUNTRACED);  // stopped, lock held
    }
    ~StoppedHolder() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

// A stopped holder counts as gone: the settings lock and a lock tried once
// (the background alert check's) are taken over, the stopped one's own
// write is then refused (see PreferencesProcessesTest).
TEST_F(SuiteFaultTest, AStoppedProcessHoldingTheLockDoesNotBlockWrites) {
    SharedDefaults suite(file);
    ASSERT_TRUE(suite.set("before", 1));
    {
        StoppedHolder holder(SuiteLock::lockFileOf(file));
        SuiteLock lock(file, std::chrono::minutes(10));  // would hang the test if it waited
        EXPECT_TRUE(lock.held());
        EXPECT_EQ(lock.passedBy(), holder.pid());
        EXPECT_TRUE(lock.stillHeld());
    }
    {
        StoppedHolder holder(SuiteLock::lockFileOf(file));
        EXPECT_TRUE(suite.set("during", 2));
        EXPECT_EQ(fileJson(file)["during"], 2);
    }
    const auto checkLock = home.root() / "cache" / "alert-check.lock";
    StoppedHolder holder(checkLock);
    FileLock tried(checkLock, std::chrono::milliseconds(0));
    EXPECT_TRUE(tried.held());
    FileLock second(checkLock, std::chrono::milliseconds(0));
    EXPECT_FALSE(second.held()) << "a running holder still keeps it";
    EXPECT_EQ(second.error(), EWOULDBLOCK);
}

TEST_F(SuiteFaultTest, ALockHeldByARunningWriterIsWaitedFor) {
    auto lockFile = file;
    lockFile += ".lock";
    std::filesystem::create_directories(file.parent_path());
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    std::thread release([fd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::close(fd);
    });
    SuiteLock lock(file);
    EXPECT_TRUE(lock.held());
    release.join();
}

// In a child: a write past the file size limit.
void writePastTheSizeLimit() {
    test::TestHome child;
    const struct rlimit limit = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const WriteResult result = prefs::set(prefs::introNotifyPlan, std::string(64 * 1024, 'x'));
    const bool kept = prefs::get(prefs::introNotifyPlan).has_value();
    ::_exit(result.error == EFBIG && kept ? 0 : 1);
}

TEST_F(SuiteFaultTest, AWritePastTheFileSizeLimitFailsWithoutEndingTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the suites' watchers are threads
    EXPECT_EXIT(writePastTheSizeLimit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(SuiteFaultTest, TemporaryFilesOfAKilledWriteAreRemovedAtStart) {
    const auto config = home.root() / "config";
    const auto cache = home.root() / "cache" / "responses";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(cache);
    // A process id that has ended: a child reaped at once.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string dead = ".tmp-" + std::to_string(ended) + "-42";
    const std::string live = ".tmp-" + std::to_string(::getppid()) + "-42";
    for (const auto& path : {config / ("group.json" + dead), cache / ("abc.json" + dead), config / ("app.json" + live),
                             config / "notes.tmp-x"})
        std::ofstream(path) << "{";

    Store::configure({config, home.root() / "cache", nullptr, std::nullopt});
    EXPECT_FALSE(std::filesystem::exists(config / ("group.json" + dead)));
    EXPECT_FALSE(std::filesystem::exists(cache / ("abc.json" + dead)));
    EXPECT_TRUE(std::filesystem::exists(config / ("app.json" + live))) << "a live writer's file stays";
    EXPECT_TRUE(std::filesystem::exists(config / "notes.tmp-x")) << "not a name of ours";
}

TEST(PrivateFolders, EveryFolderMadeIsPrivateParentsIncluded) {
    test::TestHome home;
    const auto deep = home.root() / "a" / "b" / "c";
    ASSERT_TRUE(paths::ensurePrivateDir(deep));
    for (const auto& dir : {home.root() / "a", home.root() / "a" / "b", deep}) {
        struct stat info {};
        ASSERT_EQ(::stat(dir.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700) << dir;
    }
    std::ofstream(home.root() / "file") << "x";
    EXPECT_EQ(paths::ensurePrivateDir(home.root() / "file" / "below").error, ENOTDIR);
}

}  // namespace
}  // namespace qv
