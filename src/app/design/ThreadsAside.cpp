#include "app/design/ThreadsAside.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "app/design/LibraryFunction.h"

namespace qv::design::threadsaside {
namespace {

using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

// The threads made aside, by their kernel ids, to be let back once the
// start is over; a start makes about ten.
constexpr std::size_t kMostRemembered = 64;

std::atomic<bool> active{false};
pthread_t maker;
cpu_set_t makersProcessors;
std::mutex rememberedMutex;
std::array<pid_t, kMostRemembered> remembered{};
std::size_t rememberedCount = 0;
// The processor given to one thread of its own, and that thread.
std::atomic<int> reservedProcessor{-1};
pid_t reservedThread = 0;

struct Start {
    void* (*routine)(void*);
    void* argument;
};

void forget(pid_t thread) {
    const std::scoped_lock lock(rememberedMutex);
    for (std::size_t i = 0; i < rememberedCount; ++i)
        if (remembered[i] == thread) {
            remembered[i] = remembered[--rememberedCount];
            return;
        }
}

void* startAside(void* given) {
    const Start start = *static_cast<Start*>(given);
    delete static_cast<Start*>(given);
    const auto self = static_cast<pid_t>(syscall(SYS_gettid));
    {
        const std::scoped_lock lock(rememberedMutex);
        if (rememberedCount < kMostRemembered) remembered[rememberedCount++] = self;
    }
    // An id the kernel may give another thread once this one has ended.
    void* result = start.routine(start.argument);
    forget(self);
    return result;
}

// The maker's processors less the one it is on and the one given away;
// false if that leaves none.
bool elsewhere(cpu_set_t& set) {
    set = makersProcessors;
    const int here = sched_getcpu();
    if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &set) || CPU_COUNT(&set) < 2) return false;
    CPU_CLR(here, &set);
    if (const int reserved = reservedProcessor; reserved >= 0 && CPU_COUNT(&set) > 1) CPU_CLR(reserved, &set);
    return true;
}

// The thread of this process named `name`, and the processor it last ran on.
std::optional<std::pair<pid_t, int>> findThread(const char* name) {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string comm;
        std::getline(std::ifstream(task.path() / "comm"), comm);
        if (comm != name) continue;
        // The processor is the 39th field; the name before it may hold spaces.
        std::string stat;
        std::getline(std::ifstream(task.path() / "stat"), stat);
        const auto nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) return std::nullopt;
        std::istringstream fields(stat.substr(nameEnd + 1));
        std::string field;
        for (int number = 3; number <= 39 && fields >> field; ++number) {
        }
        try {
            return std::pair{static_cast<pid_t>(std::stol(task.path().filename().string())), std::stoi(field)};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

int createWith(Create library, pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
               void* argument, const cpu_set_t& set) {
    auto* start = new Start{routine, argument};
    pthread_attr_t own;
    const pthread_attr_t* used = attributes;
    if (!attributes) {
        pthread_attr_init(&own);
        used = &own;
    }
    // The caller's attributes are its own, made for this thread (Qt's and
    // the C++ library's are): only their processors change.
    auto* changed = const_cast<pthread_attr_t*>(used);
    cpu_set_t asked;
    cpu_set_t aside = set;
    if (attributes && pthread_attr_getaffinity_np(changed, sizeof asked, &asked) == 0) CPU_AND(&aside, &aside, &asked);
    const bool moved = CPU_COUNT(&aside) > 0 && pthread_attr_setaffinity_np(changed, sizeof aside, &aside) == 0;
    const int made = moved ? library(thread, used, startAside, start) : library(thread, used, routine, argument);
    if (!moved || made != 0) delete start;
    if (!attributes) pthread_attr_destroy(&own);
    return made;
}

}  // namespace

void begin() {
    if (sched_getaffinity(0, sizeof makersProcessors, &makersProcessors) != 0) return;
    maker = pthread_self();
    active = true;
}

void end() {
    if (!active.exchange(false)) return;
    const std::scoped_lock lock(rememberedMutex);
    for (std::size_t i = 0; i < rememberedCount; ++i)
        sched_setaffinity(remembered[i], sizeof makersProcessors, &makersProcessors);
    rememberedCount = 0;
    if (reservedThread != 0) sched_setaffinity(reservedThread, sizeof makersProcessors, &makersProcessors);
    reservedThread = 0;
    reservedProcessor = -1;
}

bool giveOwnProcessor(const char* name) {
    // The window's thread, the thread given a processor and at least two
    // more for the workers: with fewer, the workers would wait for each other.
    constexpr int kFewestToSpareOne = 4;
    if (!active || reservedProcessor >= 0 || CPU_COUNT(&makersProcessors) < kFewestToSpareOne) return false;
    const auto found = findThread(name);
    const int here = sched_getcpu();
    if (!found || here < 0) return false;
    auto [thread, processor] = *found;
    if (processor < 0 || processor >= CPU_SETSIZE || !CPU_ISSET(processor, &makersProcessors) || processor == here) {
        // Not where it may stay: the first processor that is neither the
        // window thread's nor outside the start's.
        processor = -1;
        for (int candidate = 0; candidate < CPU_SETSIZE && processor < 0; ++candidate)
            if (CPU_ISSET(candidate, &makersProcessors) && candidate != here) processor = candidate;
    }
    cpu_set_t own;
    CPU_ZERO(&own);
    CPU_SET(processor, &own);
    if (sched_setaffinity(thread, sizeof own, &own) != 0) return false;
    const std::scoped_lock lock(rememberedMutex);
    reservedThread = thread;
    reservedProcessor = processor;
    // The threads already made aside leave it too.
    cpu_set_t others = makersProcessors;
    CPU_CLR(processor, &others);
    CPU_CLR(here, &others);
    for (std::size_t i = 0; i < rememberedCount; ++i)
        if (remembered[i] != thread) sched_setaffinity(remembered[i], sizeof others, &others);
    return true;
}

int create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*), void* argument) {
    static const auto library = libraryFunction<Create>("pthread_create");
    cpu_set_t set;
    if (!active || !pthread_equal(pthread_self(), maker) || !elsewhere(set))
        return library(thread, attributes, routine, argument);
    return createWith(library, thread, attributes, routine, argument, set);
}

}  // namespace qv::design::threadsaside

// Every library makes its threads through this name; the program's
// definition comes before the C library's.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument) {
    return qv::design::threadsaside::create(thread, attributes, routine, argument);
}
