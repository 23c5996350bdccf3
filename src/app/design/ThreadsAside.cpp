#include "app/design/ThreadsAside.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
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
// The processor kept for one thread of its own, and that thread.
std::atomic<int> reservedProcessor{-1};
pid_t reservedThread = 0;
std::atomic<bool> nextGetsReserved{false};

struct Start {
    void* (*routine)(void*);
    void* argument;
    bool reserved;
};

void forget(pid_t thread) {
    const std::scoped_lock lock(rememberedMutex);
    for (std::size_t i = 0; i < rememberedCount; ++i)
        if (remembered[i] == thread) {
            remembered[i] = remembered[--rememberedCount];
            break;
        }
    if (reservedThread == thread) reservedThread = 0;
}

bool madeAside(pid_t thread) {
    const std::scoped_lock lock(rememberedMutex);
    return std::find(remembered.begin(), remembered.begin() + rememberedCount, thread) !=
           remembered.begin() + rememberedCount;
}

void* startAside(void* given) {
    const Start start = *static_cast<Start*>(given);
    delete static_cast<Start*>(given);
    const auto self = static_cast<pid_t>(syscall(SYS_gettid));
    {
        const std::scoped_lock lock(rememberedMutex);
        if (rememberedCount < kMostRemembered) remembered[rememberedCount++] = self;
        if (start.reserved) reservedThread = self;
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

std::string nameOf(const std::filesystem::path& task) {
    std::string comm;
    std::getline(std::ifstream(task / "comm"), comm);
    return comm;
}

// The thread of this process named `name`.
std::optional<pid_t> findThread(const char* name) {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        if (nameOf(task.path()) != name) continue;
        try {
            return static_cast<pid_t>(std::stol(task.path().filename().string()));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The processors the threads made aside may use: the maker's less the one it
// is on and the one kept, or all of the maker's if that leaves none.
cpu_set_t asideProcessors() {
    cpu_set_t set;
    if (!elsewhere(set)) set = makersProcessors;
    return set;
}

int createWith(Create library, pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
               void* argument, const cpu_set_t& set, bool reserved) {
    auto* start = new Start{routine, argument, reserved};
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

// The processors the rest of the start needs beside the one kept: the
// window thread's and two for the workers, who would wait for each other
// with fewer.
constexpr int kFewestToKeepOne = 4;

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
    nextGetsReserved = false;
}

void keepProcessorForNextThread() {
    const int here = sched_getcpu();
    if (!active || reservedProcessor >= 0 || here < 0 || CPU_COUNT(&makersProcessors) < kFewestToKeepOne) return;
    int processor = -1;
    for (int candidate = 0; candidate < CPU_SETSIZE && processor < 0; ++candidate)
        if (CPU_ISSET(candidate, &makersProcessors) && candidate != here) processor = candidate;
    reservedProcessor = processor;
    nextGetsReserved = true;
    // The threads already made aside leave it.
    const cpu_set_t others = asideProcessors();
    const std::scoped_lock lock(rememberedMutex);
    for (std::size_t i = 0; i < rememberedCount; ++i) sched_setaffinity(remembered[i], sizeof others, &others);
}

bool giveOwnProcessor(const char* name) {
    const int processor = reservedProcessor;
    if (!active || processor < 0) return false;
    {
        // As a start finds it: the thread kept for is the one named, and the
        // other threads' names need not be read.
        const std::scoped_lock lock(rememberedMutex);
        if (reservedThread != 0 && nameOf("/proc/self/task/" + std::to_string(reservedThread)) == name) return true;
    }
    const auto thread = findThread(name);
    if (!thread) return false;
    const std::scoped_lock lock(rememberedMutex);
    if (*thread == reservedThread) return true;
    cpu_set_t own;
    CPU_ZERO(&own);
    CPU_SET(processor, &own);
    if (sched_setaffinity(*thread, sizeof own, &own) != 0) return false;
    // Another thread had it (Qt made another one first): it joins the others.
    if (reservedThread != 0) {
        const cpu_set_t others = asideProcessors();
        sched_setaffinity(reservedThread, sizeof others, &others);
    }
    reservedThread = *thread;
    return true;
}

int create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*), void* argument) {
    static const auto library = libraryFunction<Create>("pthread_create");
    cpu_set_t set;
    if (!active) return library(thread, attributes, routine, argument);
    if (!pthread_equal(pthread_self(), maker)) {
        // A thread made by one made aside starts where its maker may run, as
        // any thread does, and is let back with it.
        if (madeAside(static_cast<pid_t>(syscall(SYS_gettid))) && sched_getaffinity(0, sizeof set, &set) == 0)
            return createWith(library, thread, attributes, routine, argument, set, false);
        return library(thread, attributes, routine, argument);
    }
    if (!elsewhere(set)) return library(thread, attributes, routine, argument);
    const int processor = reservedProcessor;
    const bool reserved = processor >= 0 && nextGetsReserved.exchange(false);
    if (reserved) {
        CPU_ZERO(&set);
        CPU_SET(processor, &set);
    }
    return createWith(library, thread, attributes, routine, argument, set, reserved);
}

}  // namespace qv::design::threadsaside

// Every library makes its threads through this name; the program's
// definition comes before the C library's.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument) {
    return qv::design::threadsaside::create(thread, attributes, routine, argument);
}
