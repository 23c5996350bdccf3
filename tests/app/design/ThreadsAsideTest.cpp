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

TEST_F(ThreadsAsideTest, ThreadsMadeByAThreadMadeAsideRunEverywhereOnceTheStartEnds) {
    // As the session bus's thread, made by a pool thread the start made.
    begin();
    std::promise<void> ended;
    std::promise<int> during;
    std::promise<int> after;
    std::thread grandchild;
    std::thread([&] {
        grandchild = std::thread([&, endedSeen = ended.get_future()]() mutable {
            during.set_value(ownProcessorCount());
            endedSeen.wait();
            after.set_value(ownProcessorCount());
        });
    }).join();
    EXPECT_EQ(during.get_future().get(), all_ - 1);
    end();
    ended.set_value();
    EXPECT_EQ(after.get_future().get(), all_);
    grandchild.join();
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

// One processor is kept for a thread the window waits on (the display's
// reader): it runs there alone while the start lasts, and everywhere after.
class KeptProcessorTest : public ThreadsAsideTest {
protected:
    void SetUp() override {
        ThreadsAsideTest::SetUp();
        if (all_ < 4) GTEST_SKIP() << "fewer than four processors: none to keep";
    }
    static cpu_set_t processorsOf(std::thread& thread) {
        cpu_set_t set;
        CPU_ZERO(&set);
        pthread_getaffinity_np(thread.native_handle(), sizeof set, &set);
        return set;
    }
    // A worker made now: where it may run.
    static cpu_set_t processorsOfNewWorker() {
        cpu_set_t set;
        std::thread([&set] { sched_getaffinity(0, sizeof set, &set); }).join();
        return set;
    }
};

// A thread that waits, named, until told to end; then reports its processors.
struct Named {
    explicit Named(const char* name)
        : thread([this, name, endedSeen = ended.get_future()]() mutable {
              pthread_setname_np(pthread_self(), name);
              named.set_value();
              endedSeen.wait();
              after.set_value(ownProcessorCount());
          }) {
        named.get_future().wait();
    }
    int end() {
        ended.set_value();
        const int processors = after.get_future().get();
        thread.join();
        return processors;
    }
    std::promise<void> named;
    std::promise<void> ended;
    std::promise<int> after;
    std::thread thread;
};

TEST_F(KeptProcessorTest, TheNextThreadRunsAloneOnTheKeptProcessor) {
    begin();
    keepProcessorForNextThread();
    Named reader("qv-test-reader");
    const cpu_set_t readers = processorsOf(reader.thread);
    ASSERT_EQ(CPU_COUNT(&readers), 1);
    EXPECT_TRUE(giveOwnProcessor("qv-test-reader")) << "it has it already";
    EXPECT_FALSE(giveOwnProcessor("qv-test-absent"));
    // Only the next one: a worker made now runs neither there nor on the
    // starting thread's processor.
    cpu_set_t workers = processorsOfNewWorker();
    EXPECT_LT(CPU_COUNT(&workers), all_);
    CPU_AND(&workers, &workers, &readers);
    EXPECT_EQ(CPU_COUNT(&workers), 0);
    end();
    EXPECT_EQ(reader.end(), all_) << "after the start";
}

TEST_F(KeptProcessorTest, TheNamedThreadTakesItFromAnotherMadeFirst) {
    begin();
    keepProcessorForNextThread();
    Named first("qv-test-first");
    const cpu_set_t kept = processorsOf(first.thread);
    Named reader("qv-test-reader");
    ASSERT_TRUE(giveOwnProcessor("qv-test-reader"));
    const cpu_set_t readers = processorsOf(reader.thread);
    EXPECT_TRUE(CPU_EQUAL(&kept, &readers));
    cpu_set_t firsts = processorsOf(first.thread);
    EXPECT_GT(CPU_COUNT(&firsts), 1) << "the first made is a worker again";
    CPU_AND(&firsts, &firsts, &kept);
    EXPECT_EQ(CPU_COUNT(&firsts), 0);
    end();
    EXPECT_EQ(first.end(), all_);
    EXPECT_EQ(reader.end(), all_);
    EXPECT_FALSE(giveOwnProcessor("qv-test-reader")) << "no start, nothing kept";
}

}  // namespace
}  // namespace qv::design::threadsaside
