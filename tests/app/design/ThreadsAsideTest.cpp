// While a program starts, the threads its starting thread makes begin away
// from that thread's processor: on the others it may use, whatever the
// thread's attributes ask; threads made by other threads, or once the start
// is over, are left where the kernel puts them, and the ones made aside may
// run everywhere again once it ends.

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <QThread>
#include <future>
#include <thread>

#include "app/design/ThreadsAside.h"

namespace qv::design::threadsaside {
namespace {

int ownProcessorCount() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

// The processors a thread made now may use, as it finds them.
int processorsOfNewThread() {
    int count = 0;
    std::thread([&count] { count = ownProcessorCount(); }).join();
    return count;
}

class ThreadsAsideTest : public ::testing::Test {
protected:
    void SetUp() override {
        all_ = ownProcessorCount();
        if (all_ < 2) GTEST_SKIP() << "one processor: nowhere else to start";
    }
    void TearDown() override { end(); }

    int all_ = 0;
};

TEST_F(ThreadsAsideTest, ThreadsOfTheStartingThreadBeginOnTheOtherProcessors) {
    EXPECT_EQ(processorsOfNewThread(), all_) << "before the start";
    begin();
    EXPECT_EQ(processorsOfNewThread(), all_ - 1);
    // Qt's threads come with attributes of their own: their stack is kept.
    std::promise<std::pair<int, std::size_t>> seen;
    QThread* qtThread = QThread::create([&seen] {
        pthread_attr_t attributes;
        std::size_t stack = 0;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            pthread_attr_getstacksize(&attributes, &stack);
            pthread_attr_destroy(&attributes);
        }
        seen.set_value({ownProcessorCount(), stack});
    });
    qtThread->setStackSize(4u << 20);
    qtThread->start();
    const auto [processors, stack] = seen.get_future().get();
    qtThread->wait();
    delete qtThread;
    EXPECT_EQ(processors, all_ - 1);
    EXPECT_GE(stack, 4u << 20);
    // A thread made aside passes its processors on, as any thread does.
    int ofAside = 0;
    std::thread([&ofAside] { ofAside = processorsOfNewThread(); }).join();
    EXPECT_EQ(ofAside, all_ - 1);
    end();
    EXPECT_EQ(processorsOfNewThread(), all_) << "after the start";
}

TEST_F(ThreadsAsideTest, ThreadsMadeAsideRunEverywhereOnceTheStartEnds) {
    begin();
    std::promise<void> ended;
    std::promise<int> during;
    std::promise<int> after;
    std::thread worker([&, endedSeen = ended.get_future()]() mutable {
        during.set_value(ownProcessorCount());
        endedSeen.wait();
        after.set_value(ownProcessorCount());
    });
    EXPECT_EQ(during.get_future().get(), all_ - 1);
    end();
    ended.set_value();
    EXPECT_EQ(after.get_future().get(), all_);
    worker.join();
}

TEST_F(ThreadsAsideTest, ThreadsOfAnotherThreadBeginWhereTheKernelPutsThem) {
    std::promise<void> go;
    std::promise<int> seen;
    std::thread other([&go, &seen] {
        go.get_future().wait();
        seen.set_value(processorsOfNewThread());
    });
    begin();
    go.set_value();
    EXPECT_EQ(seen.get_future().get(), all_);
    other.join();
}

// A thread the window waits on, named as Qt names the display's reader,
// keeps its processor to itself while the start lasts.
TEST_F(ThreadsAsideTest, ANamedThreadKeepsItsProcessorToItselfUntilTheStartEnds) {
    if (all_ < 4) GTEST_SKIP() << "fewer than four processors: none to spare";
    begin();
    std::promise<void> named;
    std::promise<void> ended;
    std::promise<std::pair<int, int>> during;  // its processors, and the one it is on
    std::promise<int> after;
    std::thread reader([&, endedSeen = ended.get_future()]() mutable {
        pthread_setname_np(pthread_self(), "qv-test-reader");
        named.set_value();
        endedSeen.wait();
        after.set_value(ownProcessorCount());
    });
    named.get_future().wait();
    EXPECT_FALSE(giveOwnProcessor("qv-test-absent"));
    ASSERT_TRUE(giveOwnProcessor("qv-test-reader"));
    EXPECT_FALSE(giveOwnProcessor("qv-test-reader")) << "one thread a start";
    cpu_set_t readers;
    ASSERT_EQ(pthread_getaffinity_np(reader.native_handle(), sizeof readers, &readers), 0);
    ASSERT_EQ(CPU_COUNT(&readers), 1);
    // A worker made now runs neither there nor on the window thread's processor.
    cpu_set_t workers;
    std::thread([&workers] { sched_getaffinity(0, sizeof workers, &workers); }).join();
    EXPECT_LT(CPU_COUNT(&workers), all_);
    CPU_AND(&workers, &workers, &readers);
    EXPECT_EQ(CPU_COUNT(&workers), 0);
    end();
    ended.set_value();
    EXPECT_EQ(after.get_future().get(), all_);
    reader.join();
    EXPECT_FALSE(giveOwnProcessor("qv-test-reader")) << "no start, nothing to give";
}

}  // namespace
}  // namespace qv::design::threadsaside
