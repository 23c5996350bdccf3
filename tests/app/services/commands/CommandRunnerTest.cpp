// The one road of car commands, against the local server: one run per car,
// command and arguments; a busy state whoever listens sees; refused commands
// never leave; Anti Mold frees its controls only once the car was read back;
// a failure says why, and a caller that went away is not called back.

#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "app/model/AccountSettings.h"
#include "app/model/ModelFixture.h"
#include "app/model/WriteOutcome.h"
#include "app/services/commands/CommandRunner.h"
#include "core/net/SessionCalls.h"
#include "support/ShortRequestTimeout.h"

namespace qv::app::test {
namespace command_runner_test {

using commands::CarCommand;
using commands::carCommand;
using commands::CommandCaller;
using commands::CommandOutcome;
using commands::CommandRunner;

class CommandRunnerTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        QObject::connect(model_.get(), &AppModel::noticePosted, &context_,
                         [this](const Notice& notice) { notices_.push_back(notice.text); });
    }
    void signInAndLoad() {
        signIn();
        refreshAndWait();
        server_.clearRequests();
        notices_.clear();
    }
    CommandRunner& runner() { return CommandRunner::of(*model_); }
    // The POSTs the server received, oldest first.
    std::vector<std::string> posts() const {
        std::vector<std::string> out;
        for (const std::string& path : paths())
            if (path.starts_with("POST ")) out.push_back(path.substr(5));
        return out;
    }
    std::string commandPath(const std::string& name) const {
        return std::string("/api/app/command/") + kNova + "/" + name;
    }

    QObject context_;
    std::vector<std::string> notices_;
};

TEST_F(CommandRunnerTest, OneRunPerCarCommandAndArgumentsAndEveryoneSeesItBusy) {
    signInAndLoad();
    EXPECT_EQ(&runner(), &CommandRunner::of(*model_)) << "one runner per model";
    int busySignals = 0;
    QObject::connect(&runner(), &CommandRunner::busyChanged, &context_, [&](const QString& vin) {
        EXPECT_EQ(vin.toStdString(), kNova);
        ++busySignals;
    });
    server_.fault(Json{{"path", "/api/app/command/*"}, {"mode", "stall"}, {"ms", 500}});
    int ended = 0;
    const auto count = [&](const CommandOutcome& outcome) { ended += outcome.succeeded(); };
    const auto temps = [](double celsius) {
        return carCommand(kNova, "set_temps", {{"driver_temp", JSONValue::number(celsius)}}, "Cabin");
    };
    EXPECT_EQ(runner().run(carCommand(kNova, "door_lock"), CommandCaller::quiet, nullptr, count),
              CommandRunner::Start::started);
    EXPECT_EQ(runner().run(carCommand(kNova, "door_lock"), CommandCaller::quiet, nullptr, count),
              CommandRunner::Start::alreadyRunning)
        << "a double press sends once";
    // Another value is another run: the member's newest choice is never dropped.
    EXPECT_EQ(runner().run(temps(20), CommandCaller::quiet, nullptr, count), CommandRunner::Start::started);
    EXPECT_EQ(runner().run(temps(21), CommandCaller::quiet, nullptr, count), CommandRunner::Start::started);
    EXPECT_TRUE(runner().isBusy(kNova));
    EXPECT_TRUE(runner().isBusy(kNova, "set_temps"));
    EXPECT_FALSE(runner().isBusy(kNova, "antimold"));
    EXPECT_FALSE(runner().isBusy(kComet));

    ASSERT_TRUE(qv::test::waitUntil([&] { return ended == 3; }, 5000)) << ended;
    EXPECT_FALSE(runner().isBusy(kNova));
    EXPECT_EQ(busySignals, 6) << "three starts and three ends";
    std::vector<std::string> sent = posts();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent,
              (std::vector<std::string>{commandPath("door_lock"), commandPath("set_temps"), commandPath("set_temps")}));
    EXPECT_TRUE(notices_.empty()) << "a quiet caller tells the outcome itself";
}

TEST_F(CommandRunnerTest, ARefusedCommandNeverLeaves) {
    ASSERT_TRUE(startDemoSession(API::main(), *Url::parse(server_.url())));
    refreshAndWait();
    ASSERT_TRUE(model_->isDemo());
    const auto vin = model_->selectedVIN();
    ASSERT_TRUE(vin);
    server_.clearRequests();
    EXPECT_EQ(runner().refusalFor(*vin), commands::Refusal::demo);
    bool called = false;
    EXPECT_EQ(runner().run(carCommand(*vin, "door_lock", {}, "Door lock"), CommandCaller::palette, nullptr,
                           [&](const CommandOutcome&) { called = true; }),
              CommandRunner::Start::refused);
    EXPECT_EQ(runner().run(carCommand("5YJ3E7EB2NF999999", "door_lock"), CommandCaller::palette),
              CommandRunner::Start::unknownCar)
        << "only a car of the account";
    EXPECT_EQ(runner().run(commands::antiMoldRunOrStop(*vin, false), CommandCaller::card),
              CommandRunner::Start::refused);
    qv::test::settle(200);
    EXPECT_TRUE(posts().empty());
    EXPECT_FALSE(called);
    EXPECT_FALSE(runner().isBusy(*vin));
    EXPECT_EQ(notices_, (std::vector<std::string>{"Door lock wasn\u2019t sent. Commands are turned off in the demo."}));
}

TEST_F(CommandRunnerTest, AntiMoldStaysBusyUntilTheCarWasReadBack) {
    signInAndLoad();
    std::optional<CommandOutcome> outcome;
    std::size_t requestsAtEnd = 0;
    ASSERT_EQ(runner().run(commands::antiMoldRunOrStop(kNova, false), CommandCaller::controls, &context_,
                           [&](const CommandOutcome& out) {
                               outcome = out;
                               requestsAtEnd = paths().size();
                           }),
              CommandRunner::Start::started);
    EXPECT_TRUE(runner().isBusy(kNova, "antimold"));
    EXPECT_EQ(runner().run(commands::antiMoldAfterDrives(kNova, true), CommandCaller::card),
              CommandRunner::Start::alreadyRunning)
        << "one Anti Mold request of a car at a time";
    ASSERT_TRUE(qv::test::waitUntil([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->kind, CommandOutcome::Kind::sent);
    EXPECT_FALSE(runner().isBusy(kNova));
    const auto seen = paths();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), std::string("POST /api/app/antimold/") + kNova + "/start");
    EXPECT_GT(requestsAtEnd, 1u) << "the refresh ran before the run ended";
    EXPECT_EQ(notices_, (std::vector<std::string>{"Anti Mold \u2014 running"}));
}

TEST_F(CommandRunnerTest, AFailureSaysWhyAndACallerThatWentIsNotCalledBack) {
    signInAndLoad();
    answer("/api/app/command/*", R"({"ok":false,"error":"asleep","message":"The car is asleep"})", 503);
    std::optional<CommandOutcome> outcome;
    runner().run(carCommand(kNova, "door_lock", {}, "Door lock"), CommandCaller::palette, &context_,
                 [&](const CommandOutcome& out) { outcome = out; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->kind, CommandOutcome::Kind::failed);
    EXPECT_EQ(outcome->error.sentence, "The car is asleep");
    EXPECT_EQ(notices_, (std::vector<std::string>{"Door lock wasn\u2019t sent. The car is asleep"}));
    EXPECT_EQ(model_->lastError(), std::optional<std::string>("The car is asleep")) << "the palette has closed";

    auto gone = std::make_unique<QObject>();
    bool called = false;
    runner().run(carCommand(kNova, "honk_horn"), CommandCaller::dashboard, gone.get(),
                 [&](const CommandOutcome&) { called = true; });
    gone.reset();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !runner().isBusy(kNova); }, 5000));
    EXPECT_FALSE(called);
    EXPECT_EQ(notices_.back(), "The car is asleep") << "the notice still tells the member";
}

// A command whose answer never came may have been carried out: it says its
// outcome is unknown, not that it failed (a member who reads "failed" presses
// again and flashes twice), and the car is read again once the server answers.
TEST_F(CommandRunnerTest, ACommandWithoutAnAnswerSaysItMayHaveHappenedAndReadsTheCarAgain) {
    using namespace std::chrono_literals;
    signInAndLoad();
    const qv::test::ShortRequestTimeout shortTimeout(1500ms);
    server_.fault(Json{{"path", commandPath("flash_lights")}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    std::optional<CommandOutcome> outcome;
    runner().run(carCommand(kNova, "flash_lights", {}, "Flash lights"), CommandCaller::controls, &context_,
                 [&](const CommandOutcome& out) { outcome = out; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return outcome.has_value(); }, 10000));
    EXPECT_EQ(outcome->kind, CommandOutcome::Kind::unknown);
    EXPECT_EQ(outcome->error.sentence, kOutcomeUnknownText);
    EXPECT_EQ(notices_, (std::vector<std::string>{std::string("Flash lights \u2014 ") + kOutcomeUnknownText}));
    const std::string carRead = std::string("GET /api/app/latest/") + kNova;
    const auto carReads = [&] {
        const auto seen = paths();
        return std::count(seen.begin(), seen.end(), carRead);
    };
    EXPECT_EQ(carReads(), 0) << "nothing is read before the server answers";

    server_.releaseStalls();
    model_->account().reload();  // any answer of the server will do
    ASSERT_TRUE(qv::test::waitUntil([&] { return carReads() > 0; }, 10000));
    EXPECT_EQ(posts(), (std::vector<std::string>{commandPath("flash_lights")})) << "sent once";
}

}  // namespace command_runner_test
}  // namespace qv::app::test
