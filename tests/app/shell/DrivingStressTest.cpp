// The whole window over a local server that plays a drive, while the member
// does what rebuilds the driving pieces fastest: the stream flips the gear
// and the speed, the pages switch between Dashboard and Drives, the
// full-window driving view opens and is left with Esc, and the car changes.
// Every rebuild of a card row, a strip, a map or a tile grid then lands on
// widgets whose queued shows are still on their way; run under ASan (see
// scripts/asan-test) a widget freed before its show arrives is reported.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>

#include "app/dashboard/DashboardPage.h"
#include "app/dashboard/DriveStripView.h"
#include "app/design/Environment.h"
#include "app/design/ScrollGate.h"
#include "app/model/AppModel.h"
#include "app/shell/MainWindow.h"
#include "app/shell/PageStack.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/support/EventLoop.h"
#include "core/http/HttpTransport.h"
#include "core/json/Json.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv::app::shell {
namespace {

constexpr const char* kStressDrivingCar = "5YJ3E7EB2NF000001";
constexpr const char* kStressParkedCar = "7SAYGDEE9PF000002";
constexpr int kStressRounds = 24;
// Long enough for queued shows, layout passes and the stream to interleave,
// short enough that the rounds stay within a few tens of seconds.
constexpr int kStressStepMs = 40;

// Its waits are generous: under valgrind or ASan a run is many times slower.
class DrivingStressTest : public ::testing::Test {
protected:
    void SetUp() override {
        design::ScrollGate::shared().resetForTesting();
        design::ScrollGate::shared().setScrolling(false);
        // The animated pieces run as they do for a member at the window.
        design::Environment::setSceneActiveForTesting(true);
        Store::setServerURL(server_.url());
        prefs::set(prefs::hasSeenIntro, true);
        model_ = std::make_unique<AppModel>();
        model_->timing().streamDelay = [](bool, int) { return 0.05; };
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        bool ready = false;
        model_->bootstrap([&] { ready = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return ready && model_->authed(); }, 30000));
        root_ = std::make_unique<RootView>(*model_, router_);
        root_->resize(1000, 700);
        root_->show();
        ASSERT_TRUE(qv::test::waitUntil([&] { return model_->streamLive(); }, 30000));
    }
    void TearDown() override {
        root_.reset();
        model_.reset();
        design::Environment::setSceneActiveForTesting(std::nullopt);
        closePooledConnections();
    }

    // Sends one message of the selected car's signals to every open stream.
    void push(const char* vin, const char* gear, double speed) {
        const Json values{{"Gear", gear}, {"VehicleSpeed", speed}, {"DrivePower", speed / 3}};
        const Json message{{"vin", vin}, {"ts", double(QDateTime::currentMSecsSinceEpoch())}, {"data", values}};
        HttpRequest request;
        request.url = server_.url() + "/__control/stream";
        request.method = "POST";
        request.setHeader("Content-Type", "application/json");
        request.body = Json{{"push", {{"event", "data"}, {"data", message}}}}.dump();
        ASSERT_EQ(performRequest(request, SessionConfig::quick()).status, 200);
    }

    pages::DashboardPage* dashboard() const {
        auto* main = root_->mainWindow();
        return main ? qobject_cast<pages::DashboardPage*>(main->pageStack()->page(Dest::dashboard)) : nullptr;
    }

    // Opens the driving view the way the member does where the strip offers
    // it, and through the window otherwise; then leaves it with Esc.
    void openAndLeaveTheDrivingView() {
        auto* page = dashboard();
        QAbstractButton* button = page && page->strip() ? page->strip()->fullScreenButton() : nullptr;
        if (button && button->isVisible())
            button->click();
        else
            root_->openFullWindow(QStringLiteral("drive"));
        qv::test::settle(kStressStepMs);
        if (QPointer<QWidget> view = root_->fullWindowPage()) {
            // The window beneath is covered: hidden, so that nothing under it moves.
            EXPECT_FALSE(root_->mainWindow()->isVisible());
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(view, &escape);
        }
    }

    qv::test::TestHome home_;
    // Its drive runs from the first stream on, a few messages a second.
    qv::test::DevServer server_{{"--drive-fast"}};
    std::unique_ptr<AppModel> model_;
    Router router_;
    std::unique_ptr<RootView> root_;
};

TEST_F(DrivingStressTest, PagesTheDrivingViewAndCarsCycleWhileTheStreamChangesGearAndSpeed) {
    for (int round = 0; round < kStressRounds; ++round) {
        const bool parks = round % 4 == 3;
        push(kStressDrivingCar, parks ? "P" : "D", parks ? 0 : 20 + 7 * (round % 9));
        router_.go(Dest::drives);
        qv::test::settle(kStressStepMs);
        router_.go(Dest::dashboard);
        qv::test::settle(kStressStepMs);
        openAndLeaveTheDrivingView();
        qv::test::settle(kStressStepMs);
        if (round % 3 == 2) {
            model_->selectCar(kStressParkedCar);
            qv::test::settle(kStressStepMs);
            push(kStressParkedCar, "D", 12);
            model_->selectCar(kStressDrivingCar);
        }
        root_->resize(round % 2 ? 1000 : 820, round % 2 ? 700 : 640);
        qv::test::settle(kStressStepMs);
    }
    // After all that the window is whole: the view is closed, the dashboard
    // shows the driving car, and its strip follows the car's state again.
    push(kStressDrivingCar, "D", 42);
    ASSERT_TRUE(
        qv::test::waitUntil([&] { return model_->driving() && model_->driving()->driving.value_or(false); }, 30000));
    qv::test::settle(200);
    EXPECT_EQ(root_->fullWindowPage(), nullptr);
    EXPECT_TRUE(root_->mainWindow()->isVisible());
    ASSERT_NE(dashboard(), nullptr);
    EXPECT_EQ(model_->selectedVIN(), std::optional<std::string>(kStressDrivingCar));
    EXPECT_TRUE(dashboard()->strip()->isVisibleTo(dashboard()));
}

}  // namespace
}  // namespace qv::app::shell
