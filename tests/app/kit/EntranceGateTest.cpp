#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "app/kit/EntranceGate.h"

namespace qv::design {
namespace {

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The page's side: its flag and a log of every write the gate made.
struct Page {
    bool appeared = false;
    std::vector<bool> writes;
    EntranceGate gate;

    explicit Page(const QString& key)
        : gate(
              key, [this] { return appeared; },
              [this](bool value) {
                  appeared = value;
                  writes.push_back(value);
              }) {
        gate.setWaitForTesting(120);
    }
};

class EntranceGateTest : public ::testing::Test {
protected:
    void SetUp() override { EntranceGate::resetPlayedForTesting(); }
    void TearDown() override { EntranceGate::resetPlayedForTesting(); }
};

TEST_F(EntranceGateTest, ReadyDataPlaysAtOnce) {
    Page page("ready");
    page.gate.appear(true);
    EXPECT_EQ(page.writes, (std::vector<bool>{true}));
    EXPECT_TRUE(EntranceGate::played("ready"));
}

TEST_F(EntranceGateTest, DataArrivingReplacesTheWait) {
    Page page("late");
    page.gate.appear(false);
    EXPECT_EQ(page.writes, (std::vector<bool>{false}));
    EXPECT_TRUE(page.gate.waiting());
    page.gate.setReady(true);
    EXPECT_EQ(page.writes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(page.gate.waiting());
    wait(200);
    EXPECT_EQ(page.writes.size(), 2u);  // the replaced wait does not fire
}

TEST_F(EntranceGateTest, DataThatNeverArrivesPlaysAfterTheWait) {
    Page page("never");
    page.gate.appear(false);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitFor([&] { return page.appeared; }, 2000));
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_TRUE(EntranceGate::played("never"));
    EXPECT_EQ(EntranceGate::kLongestWaitMs, 900);
}

TEST_F(EntranceGateTest, LeavingEarlyLeavesTheKeyUnplayed) {
    {
        Page page("left");
        page.gate.appear(false);
        page.gate.disappear();
        wait(200);
        EXPECT_FALSE(page.appeared);
        EXPECT_FALSE(EntranceGate::played("left"));
    }
    Page again("left");
    again.gate.appear(false);
    EXPECT_TRUE(again.gate.waiting());
}

TEST_F(EntranceGateTest, PlayedKeyShowsAtOnceEvenWhenNotReady) {
    Page first("seen");
    first.gate.appear(true);
    Page second("seen");
    second.gate.appear(false);
    EXPECT_EQ(second.writes, (std::vector<bool>{true}));
    EXPECT_FALSE(second.gate.waiting());
}

}  // namespace
}  // namespace qv::design
