#include "app/design/ThreadsAside.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>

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

// The maker's processors less the one it is on; false if that leaves none.
bool elsewhere(cpu_set_t& set) {
    set = makersProcessors;
    const int here = sched_getcpu();
    if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &set) || CPU_COUNT(&set) < 2) return false;
    CPU_CLR(here, &set);
    return true;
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
