// The top bar: what it shows for the model's cars, which car a chip selects,
// and its two data actions against the local server.

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "app/design/FocusRing.h"
#include "app/design/TextStyles.h"
#include "app/model/ModelFixture.h"
#include "app/shell/PageChromeButton.h"
#include "app/shell/Router.h"
#include "app/shell/ShellNotices.h"
#include "app/shell/StatusStrip.h"
#include "app/shell/TopBar.h"
#include "app/shell/TopBarLogic.h"
#include "app/shell/TopBarParts.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::test {
namespace {

using shell::TopBar;
using Paths = std::vector<std::string>;

Summary summaryOf(const char* json) { return decode<Summary>(json); }

// Counts the top bar's "user refresh" notices while it lives.
class Announcements {
public:
    Announcements() {
        QObject::connect(&shell::ShellNotices::instance(), &shell::ShellNotices::userRefresh, &context_,
                         [this] { ++count_; });
    }
    int count() const { return count_; }

private:
    QObject context_;
    int count_ = 0;
};

TEST(TopBarLogicTest, GreetingFollowsTheTeslaSetup) {
    struct Case {
        const char* summary;  // null: none loaded
        const char* greeting;
    };
    const Case cases[] = {
        {nullptr, shell::kGreetingWelcome},
        {R"({})", shell::kGreetingWelcome},
        {R"({"tesla_setup": {"state": "key", "can_connect": true, "connected_accounts": 0, "cars": []}})",
         shell::kGreetingWelcome},
        {R"({"tesla_setup": {"state": "key", "can_connect": true, "connected_accounts": 1, "cars": []}})",
         shell::kGreetingWaiting},
        {R"({"tesla_setup": {"state": "key", "can_connect": true, "connected_accounts": 2, "cars": []}})",
         shell::kGreetingWaiting},
    };
    for (const auto& c : cases) {
        const auto summary = c.summary ? std::optional(summaryOf(c.summary)) : std::nullopt;
        EXPECT_EQ(shell::greetingText(summary), c.greeting) << (c.summary ? c.summary : "none");
    }
}

TEST(TopBarLogicTest, ChipNamesFallBackToTheVin) {
    struct Case {
        const char* car;
        const char* name;
        const char* accessible;
    };
    const Case cases[] = {
        {R"({"vin": "V1", "name": "Nova", "state": "online"})", "Nova", "Nova, Online"},
        {R"({"vin": "V1", "name": "", "state": "asleep"})", "V1", "V1, Asleep"},
        {R"({"vin": "V1"})", "V1", "V1, "},
    };
    for (const auto& c : cases) {
        const auto car = decode<Vehicle>(c.car);
        EXPECT_EQ(shell::carDisplayName(car), c.name) << c.car;
        EXPECT_EQ(shell::chipAccessibleName(car), c.accessible) << c.car;
    }
}

TEST(TopBarLogicTest, ControlsNeedAConfirmedConnectionAndACar) {
    const auto car = decode<Vehicle>(R"({"vin": "V1"})");
    EXPECT_TRUE(shell::showsControls(summaryOf(R"({"tesla": {"connected": true}})"), car));
    EXPECT_FALSE(shell::showsControls(summaryOf(R"({"tesla": {"connected": true}})"), std::nullopt));
    EXPECT_FALSE(shell::showsControls(summaryOf(R"({"tesla": {"connected": false}})"), car));
    EXPECT_FALSE(shell::showsControls(summaryOf(R"({"tesla": {}})"), car));
    EXPECT_FALSE(shell::showsControls(summaryOf(R"({})"), car));
    EXPECT_FALSE(shell::showsControls(std::nullopt, car));
}

class TopBarTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        Store::shared().remove("selectedVIN");
        bar_ = std::make_unique<TopBar>(*model_, router_);
        strip_ = std::make_unique<shell::StatusStrip>(*model_);
    }
    void TearDown() override {
        strip_.reset();
        bar_.reset();
        ModelFixture::TearDown();
    }

    // Signed in, with the sample summary loaded and the log cleared.
    void loadSample() {
        signIn();
        refreshAndWait();
        ASSERT_EQ(model_->vehicles().size(), 2u);
        server_.clearRequests();
    }

    // The requests under /api/ but the live stream.
    Paths calls() const {
        Paths out = paths();
        std::erase(out, "GET /api/stream");
        return out;
    }

    shell::Router router_;
    std::unique_ptr<TopBar> bar_;
    std::unique_ptr<shell::StatusStrip> strip_;  // the line under the bar
};

TEST_F(TopBarTest, GreetingWithoutCarsAndChipsWithThem) {
    EXPECT_FALSE(bar_->greetingLabel()->isHidden());
    EXPECT_EQ(bar_->greetingLabel()->sourceText(), "Welcome to Quorvel");
    EXPECT_TRUE(bar_->chips().empty());
    EXPECT_TRUE(bar_->controls()->isHidden());  // no car selected

    model_->setSummary(summaryOf(R"({"tesla": {"connected": false}, "vehicles": [
        {"vin": "A1", "name": "Nova", "state": "online"}, {"vin": "B2", "state": "asleep"}, {"vin": "C3", "name": ""}]})"));
    EXPECT_TRUE(bar_->greetingLabel()->isHidden());
    const auto chips = bar_->chips();
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0]->text(), "Nova");
    EXPECT_EQ(chips[1]->text(), "B2");
    EXPECT_EQ(chips[2]->accessibleName(), "C3, ");
    EXPECT_TRUE(chips[0]->selected());  // the first car stands in for a missing selection
    EXPECT_FALSE(chips[1]->selected());
    EXPECT_TRUE(bar_->controls()->isHidden());  // no Tesla connection: not even search

    // The same cars again keep their chips; a connection brings the controls.
    model_->setSummary(summaryOf(R"({"tesla": {"connected": true}, "vehicles": [
        {"vin": "B2", "name": "Comet"}, {"vin": "A1", "name": "Nova"}]})"));
    const auto next = bar_->chips();
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0], chips[1]);
    EXPECT_EQ(next[0]->text(), "Comet");
    EXPECT_EQ(next[1], chips[0]);
    EXPECT_FALSE(bar_->controls()->isHidden());

    model_->setSummary(summaryOf(
        R"({"tesla_setup": {"state": "key", "can_connect": true, "connected_accounts": 2, "cars": []}, "vehicles": []})"));
    EXPECT_TRUE(bar_->chips().empty());
    EXPECT_EQ(bar_->greetingLabel()->sourceText(), "Waiting for your Tesla vehicles");
}

TEST_F(TopBarTest, AChipSelectsItsCarAndTheSelectedChipDoesNothing) {
    loadSample();
    auto chips = bar_->chips();
    ASSERT_EQ(chips.size(), 2u);
    ASSERT_TRUE(chips[0]->selected());

    chips[0]->click();
    qv::test::settle(150);
    EXPECT_EQ(calls(), Paths{});
    EXPECT_EQ(model_->selectedVIN(), kNova);

    chips[1]->click();
    EXPECT_EQ(model_->selectedVIN(), kComet);
    EXPECT_TRUE(chips[1]->selected());
    EXPECT_FALSE(chips[0]->selected());
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            const auto log = calls();
            return std::find(log.begin(), log.end(), std::string("GET /api/app/latest/") + kComet) != log.end();
        },
        5000));
}

// A chip that has the keyboard focus wears its whole ring, round the capsule
// it paints: neither the room above and below it nor the row's scrolling
// view may cut it, at either end of the row.
TEST_F(TopBarTest, AFocusedChipWearsItsWholeRing) {
    auto& ring = design::FocusRing::install();
    model_->setSummary(summaryOf(R"({"vehicles": [{"vin": "A1", "name": "Nova"}, {"vin": "B2", "name": "Comet"}]})"));
    bar_->resize(900, bar_->sizeHint().height());
    bar_->show();
    bar_->activateWindow();
    ASSERT_TRUE(qv::test::waitUntil([&] { return bar_->isActiveWindow(); }, 2000));
    for (shell::CarChip* chip : bar_->chips()) {
        chip->setFocus(Qt::TabFocusReason);
        QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);  // the member is on the keyboard
        QApplication::sendEvent(chip, &shift);
        ASSERT_EQ(ring.target(), chip) << chip->text().toStdString();
        const auto* overlay = bar_->findChild<QWidget*>(QStringLiteral("qv.focusRing"));
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->geometry(), ring.ringRect()) << chip->text().toStdString() << ": the ring is cut";
        EXPECT_LE(ring.ringRect().height(), chip->height()) << "round the capsule, not the chip's whole height";
    }
}

TEST_F(TopBarTest, WakeAndReadWakesReloadsAndAnnounces) {
    loadSample();
    Announcements announced;
    std::vector<Notice> notices;
    QObject::connect(model_.get(), &AppModel::noticePosted, model_.get(),
                     [&](const Notice& notice) { notices.push_back(notice); });
    bar_->wakeButton()->click();
    EXPECT_EQ(bar_->busy(), QString("wake"));
    EXPECT_TRUE(bar_->wakeButton()->busy());
    EXPECT_FALSE(bar_->wakeButton()->isEnabled());
    EXPECT_FALSE(bar_->refreshButton()->isEnabled());
    EXPECT_FALSE(bar_->refreshButton()->busy());
    bar_->refresh();  // ignored while the wake runs
    bar_->wakeAndRead();

    ASSERT_TRUE(qv::test::waitUntil([&] { return !bar_->busy(); }, 5000));
    EXPECT_EQ(announced.count(), 1);
    const auto log = calls();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], std::string("POST /api/app/wake/") + kNova);
    EXPECT_EQ(log[1], "GET /api/auth");  // the model's reload, after the wake
    EXPECT_EQ(std::count(log.begin(), log.end(), "POST /api/app/refresh"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("POST /api/app/wake/") + kNova), 1);
    EXPECT_TRUE(bar_->wakeButton()->isEnabled());
    EXPECT_TRUE(bar_->refreshButton()->isEnabled());
    // The member hears what came back, once.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Notice::Kind::info);
    EXPECT_EQ(notices[0].text, "Nova is awake; its data was read again.");
}

TEST(TopBarLogicTest, TheWakeResultSaysWhetherTheCarWoke) {
    struct Case {
        const char* car;
        const char* text;
    };
    const Case cases[] = {
        {R"({"vin": "V1", "name": "Nova", "state": "online"})", "Nova is awake; its data was read again."},
        {R"({"vin": "V1", "name": "Nova", "state": "asleep"})",
         "Nova was asked to wake but still reads as asleep. Waking can take a minute; try again then."},
        {R"({"vin": "V1", "state": "offline"})",
         "V1 was asked to wake but still reads as offline. Waking can take a minute; try again then."},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::wakeResultText(decode<Vehicle>(c.car)), c.text) << c.car;
    EXPECT_EQ(shell::wakeResultText(std::nullopt), "Woke the car and read its data again.");
}

TEST_F(TopBarTest, RefreshAsksTheServerThenReloads) {
    loadSample();
    Announcements announced;
    bar_->refreshButton()->click();
    EXPECT_EQ(bar_->busy(), QString("refresh"));
    EXPECT_TRUE(bar_->refreshButton()->busy());
    EXPECT_FALSE(bar_->wakeButton()->isEnabled());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !bar_->busy(); }, 5000));
    EXPECT_EQ(announced.count(), 1);
    const auto log = calls();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "POST /api/app/refresh");
    EXPECT_EQ(log[1], "GET /api/auth");
    EXPECT_FALSE(model_->lastError());
}

TEST_F(TopBarTest, AFailedActionSetsLastErrorAndReloadsNothing) {
    loadSample();
    Announcements announced;
    struct Case {
        const char* path;
        std::function<void()> run;
        const char* error;
    };
    const Case cases[] = {
        {"/api/app/wake/*", [&] { bar_->wakeAndRead(); }, "The car is asleep"},
        {"/api/app/refresh", [&] { bar_->refresh(); }, "Server error (HTTP 503)"},
    };
    for (const auto& c : cases) {
        server_.clearFaults();
        server_.clearRequests();
        model_->setLastError(std::nullopt);
        answer(c.path,
               std::string(c.error).starts_with("Server")
                   ? R"({"ok":false})"
                   : R"({"ok":false,"error":"asleep","message":"The car is asleep"})",
               503);
        c.run();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !bar_->busy(); }, 5000)) << c.path;
        EXPECT_EQ(model_->lastError(), std::optional<std::string>(c.error)) << c.path;
        // where the member is looking: the line under the bar
        EXPECT_FALSE(strip_->isHidden()) << c.path;
        EXPECT_EQ(strip_->text()->headlineAndSentence().toStdString(), c.error) << c.path;
        EXPECT_EQ(calls().size(), 1u) << c.path;  // the failed call alone: no reload
        EXPECT_TRUE(bar_->wakeButton()->isEnabled());
        EXPECT_TRUE(bar_->refreshButton()->isEnabled());
    }
    EXPECT_EQ(announced.count(), 0);
}

TEST_F(TopBarTest, SearchOpensThePalette) {
    model_->setSummary(summaryOf(R"({"tesla": {"connected": true}, "vehicles": [{"vin": "A1"}]})"));
    ASSERT_FALSE(router_.showSearch());
    bar_->searchButton()->click();
    EXPECT_TRUE(router_.showSearch());
    EXPECT_EQ(bar_->searchButton()->accessibleName(), "Search");
}

// Offline (no answer at all) and a failure, each on the line under the bar,
// each gone when the server answers again.
TEST_F(TopBarTest, TheStateLineShowsOfflineAndFailuresUntilTheServerAnswers) {
    struct Case {
        const char* what;
        const char* mode;
        shell::TopBarStatus::Kind kind;
        QString shown;
        QString detailStart;
        bool dismissable;
    };
    const Case cases[] = {
        {"dropped connection", "drop", shell::TopBarStatus::Kind::offline,
         QStringLiteral("Offline \u00b7 The connection to the server broke."),
         QStringLiteral("Empty reply from server"), false},
        {"garbage answer", "garbage", shell::TopBarStatus::Kind::failure,
         QStringLiteral("The server's answer couldn't be read."), QStringLiteral("invalid JSON"), true},
    };
    loadSample();
    shell::StatusStrip* strip = strip_.get();
    EXPECT_TRUE(strip->isHidden());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.fault(Json{{"path", "/api/app/summary"}, {"mode", c.mode}});
        refreshAndWait();
        EXPECT_FALSE(strip->isHidden());
        EXPECT_EQ(strip->status().kind, c.kind);
        EXPECT_EQ(strip->text()->headlineAndSentence(), c.shown);
        EXPECT_TRUE(strip->text()->detail().startsWith(c.detailStart)) << strip->text()->detail().toStdString();
        // The library's words wait behind "Details", even in the tooltip.
        EXPECT_FALSE(strip->text()->detailShown());
        EXPECT_FALSE(strip->text()->toolTip().contains(c.detailStart));
        ASSERT_TRUE(strip->detailsButton()->isVisibleTo(strip));
        strip->detailsButton()->click();
        EXPECT_TRUE(strip->text()->detailShown());
        EXPECT_EQ(strip->detailsButton()->text(), QStringLiteral("Hide details"));
        // Offline asks again; a failure is put aside.
        EXPECT_EQ(strip->dismissButton()->isVisibleTo(strip), c.dismissable);
        EXPECT_EQ(strip->retryButton()->isVisibleTo(strip), !c.dismissable);
        // Without an answer no car counts as live.
        for (shell::CarChip* chip : bar_->chips())
            EXPECT_EQ(chip->offline(), c.kind == shell::TopBarStatus::Kind::offline);

        server_.clearFaults();
        if (c.dismissable) {
            refreshAndWait();  // the window's refresh
        } else {
            strip->retryButton()->click();
            EXPECT_TRUE(strip->retryButton()->busy());
            ASSERT_TRUE(qv::test::waitUntil([&] { return !model_->refreshRunning(); }, 5000));
            EXPECT_FALSE(strip->retryButton()->busy());
        }
        EXPECT_TRUE(strip->isHidden());
        for (shell::CarChip* chip : bar_->chips()) EXPECT_FALSE(chip->offline());
    }

    // A failure may be put aside; offline may not (it is not over until the server answers).
    model_->setLastError(std::string("Car is asleep"));
    ASSERT_FALSE(strip->isHidden());
    EXPECT_FALSE(strip->detailsButton()->isVisibleTo(strip));  // nothing technical to show
    strip->dismissButton()->click();
    EXPECT_FALSE(model_->lastError());
    EXPECT_TRUE(strip->isHidden());
}

TEST(TopBarStatus, OfflineWinsAndAlwaysHasASentence) {
    using Kind = shell::TopBarStatus::Kind;
    struct Case {
        bool unreachable;
        std::optional<std::string> error;
        shell::TopBarStatus expected;
    };
    const Case cases[] = {
        {false, std::nullopt, {}},
        {false, "Car is asleep", {Kind::failure, "", "Car is asleep", "HTTP 409"}},
        // the server's message may be empty; the line still says something
        {false, "", {Kind::failure, "", "Something went wrong.", "HTTP 409"}},
        {true,
         "The server stopped answering.",
         {Kind::offline, "Offline", "The server stopped answering.", "HTTP 409"}},
        {true, std::nullopt, {Kind::offline, "Offline", "The server can't be reached.", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::topBarStatus(c.unreachable, c.error, "HTTP 409"), c.expected);
}

}  // namespace
}  // namespace qv::app::test
