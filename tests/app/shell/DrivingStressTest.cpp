// The whole window over a local server that plays a drive, while the member
// does what rebuilds the driving pieces fastest: the stream flips the gear
// and the speed, the pages switch between Dashboard and Drives, the
// full-window driving view opens and is left with Esc, and the car changes.
// Every rebuild of a card row, a strip, a map or a tile grid then lands on
// widgets whose queued shows are still on their way; run under ASan (see
// scripts/asan-test) a widget freed before its show arrives is reported.
//
// Then every page's sheets and popups are opened and closed, and after each
// page the car changes and readings arrive: a page, card or service that
// kept a plain pointer to what it opened writes into freed memory there.
// And on every page each sheet is opened, the server ends the session
// under it (a 401) and each of the sheet's buttons is pressed: a callback
// of the page that went would run on freed memory.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/accounts/WebSignIn.h"
#include "app/dashboard/DashboardPage.h"
#include "app/dashboard/DriveStripView.h"
#include "app/design/Environment.h"
#include "app/design/OpenLink.h"
#include "app/design/RouteEnds.h"
#include "app/design/ScrollGate.h"
#include "app/kit/SheetLayer.h"
#include "app/mapview/MapLinkButton.h"
#include "app/model/AppModel.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/page/RefreshCommand.h"
#include "app/services/transfer/ShowInFolder.h"
#include "app/shell/MainWindow.h"
#include "app/shell/PageList.h"
#include "app/shell/PageStack.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/shell/SheetSweep.h"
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

    // Leaves the full-window page with Esc, and waits until it is gone.
    void leaveTheFullWindowPage() {
        if (QPointer<QWidget> view = root_->fullWindowPage()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(view, &escape);
        }
        EXPECT_TRUE(qv::test::waitUntil([&] { return !root_->fullWindowPage(); }, 30000));
    }

    // Shows the page of `entry` as its door does, and answers what shows.
    QWidget* showPage(const PageEntry& entry) {
        if (entry.fullWindow) {
            if (!root_->fullWindowPage()) root_->openFullWindow(entry.id);
            return root_->fullWindowPage();
        }
        leaveTheFullWindowPage();
        if (!router_.open(entry.id, std::nullopt)) return nullptr;
        auto* main = root_->mainWindow();
        return main ? main->pageStack()->shownPage(router_.dest()) : nullptr;
    }

    // The shown page's own Refresh, run to its end: what it loads is there.
    void refreshTheShownPage() {
        const auto refresh = [this]() -> RefreshCommand* {
            auto* main = root_->mainWindow();
            return main ? main->pageStack()->currentRefresh() : nullptr;
        };
        if (!refresh() || root_->fullWindowPage()) return;
        refresh()->trigger();
        EXPECT_TRUE(qv::test::waitUntil([&] { return !refresh() || !refresh()->isRunning(); }, 30000));
    }

    // The other car, then this one again, each with a reading of its own.
    void switchTheCarAndLetReadingsArrive() {
        for (const char* vin : {kStressParkedCar, kStressDrivingCar}) {
            model_->selectCar(vin);
            int readings = 0;
            QObject heard;
            QObject::connect(model_.get(), &AppModel::latestChanged, &heard, [&] { ++readings; });
            push(vin, "D", 12);
            ASSERT_TRUE(qv::test::waitUntil([&] { return readings > 0; }, 30000)) << vin;
        }
    }

    // The server answers the next refresh with 401, as it does once it has
    // forgotten the session; the window builds its pages anew.
    void endTheSessionFromTheServer() {
        server_.fault(Json{{"path", "/api/app/summary"},
                           {"mode", "status"},
                           {"status", 401},
                           {"body", R"({"error":"unauthorized"})"}});
        // A pass already on its way may have passed the summary: another follows.
        const auto refreshing = std::make_shared<bool>(false);
        ASSERT_TRUE(qv::test::waitUntil(
            [&] {
                if (!model_->authed()) return true;
                if (!*refreshing) {
                    *refreshing = true;
                    model_->refresh(0, [refreshing] { *refreshing = false; });
                }
                return false;
            },
            30000));
        server_.clearFaults();
    }

    // Signs in again after the session ended, and waits for the window.
    void signInAgain() {
        if (model_->authed()) return;
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        const auto ready = std::make_shared<bool>(false);
        model_->refresh(0, [ready] { *ready = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return *ready && model_->authed() && root_->mainWindow(); }, 30000));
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

// Nothing a sweep presses may leave the program: links, folders and the
// car maker's sign-in end at once, as if the member came straight back.
class StaysInsideTheProgram {
public:
    StaysInsideTheProgram() {
        design::setLinkOpenerForTesting([](const QUrl&) { return true; });
        design::MapLinkButton::setOpenerForTesting([](const QUrl&) {});
        design::QVRouteEnds::setUrlOpenerForTesting([](const QUrl&) {});
        transfer::setFolderOpenerForTesting([](const std::filesystem::path&) { return true; });
        pages::setWebSignInOpenerForTesting([](QWidget*, const QString&, std::function<void(pages::SignInEnd)> done) {
            done(pages::SignInEnd::closed);
        });
    }
    ~StaysInsideTheProgram() {
        design::setLinkOpenerForTesting({});
        design::MapLinkButton::setOpenerForTesting({});
        design::QVRouteEnds::setUrlOpenerForTesting({});
        transfer::setFolderOpenerForTesting({});
        pages::setWebSignInOpenerForTesting({});
    }
};

// The sheets a page must reach, by name, among those it offers: behind a
// checkable button (a category of the settings), and inside another sheet.
const std::map<QString, QStringList>& sheetsEachPageReaches() {
    const auto id = [](const char* page) { return QString::fromLatin1(page); };
    static const std::map<QString, QStringList> reached{
        {id(pageid::graphs), {"qv.graphs.picker"}},
        // A trip's sheet opens from a trip row; a drive's from the trip's legs too.
        {id(pageid::drives), {"qv.drives.driveSheet", "qv.drives.tripSheet", "qv.drives.question"}},
        {id(pageid::dashboard), {"Battery baseline", "qv.drives.driveSheet", "qv.drives.tripSheet"}},
        // The editor's condition and action sheets stand over the editor's own.
        {id(pageid::automations), {"New automation", "Add a condition", "Action", "Add a place"}},
        {id(pageid::controls), {"qv.argumentSheet"}},
        {id(pageid::charges), {"qv.charges.sheet", "Battery baseline"}},
        {id(pageid::data), {"qv.data.detail", "qv.data.raw"}},
        {id(pageid::access), {"Share this car"}},
        // Behind the settings' categories.
        {id(pageid::settings), {"Change your password"}},
    };
    return reached;
}

// The names of what the sweep opened on each page, for the test's record.
void recordSheetNames(const std::map<QString, qv::test::SheetSweepCount>& swept) {
    for (const auto& [id, count] : swept)
        ::testing::Test::RecordProperty(("sheets." + id).toStdString(), count.sheetNames.join(u'|').toStdString());
}

// A page's rows may still be on their way when its refresh is done (a busy
// machine lays them out a turn later): the page is swept again, a few times
// at most, until the sheets it must reach were opened; each sweep turns the
// event loop while it opens and closes what it finds.
qv::test::SheetSweepCount sweepUntilReached(const std::function<QWidget*()>& show, const QString& id) {
    constexpr int kSweeps = 5;
    const auto wanted = sheetsEachPageReaches().find(id);
    qv::test::SheetSweepCount total;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        const qv::test::SheetSweepCount count = qv::test::sweepSheetsAndPopups(show);
        total.pressed += count.pressed;
        total.sheets += count.sheets;
        total.popups += count.popups;
        for (const QString& name : count.sheetNames)
            if (!total.sheetNames.contains(name)) total.sheetNames << name;
        total.unreached = count.unreached;
        const bool reached = wanted == sheetsEachPageReaches().end() ||
                             std::all_of(wanted->second.begin(), wanted->second.end(),
                                         [&](const QString& name) { return total.sheetNames.contains(name); });
        if (reached) break;
    }
    return total;
}

TEST_F(DrivingStressTest, EveryPagesSheetsAndPopupsCloseBeforeTheCarChangesAndReadingsArrive) {
    StaysInsideTheProgram inside;
    std::map<QString, qv::test::SheetSweepCount> swept;
    for (const PageEntry& entry : pageRegistry().entries()) {
        if (entry.id == QLatin1String(pageid::signIn) || entry.id == QLatin1String(pageid::intro)) continue;
        SCOPED_TRACE(entry.id.toStdString());
        showPage(entry);
        refreshTheShownPage();
        swept[entry.id] = sweepUntilReached([&] { return showPage(entry); }, entry.id);
        // Every control the page offers was pressed, or one just like it.
        EXPECT_EQ(swept[entry.id].unreached, QStringList()) << entry.id.toStdString();
        leaveTheFullWindowPage();
        switchTheCarAndLetReadingsArrive();
    }
    recordSheetNames(swept);
    for (const auto& [id, names] : sheetsEachPageReaches()) {
        SCOPED_TRACE(id.toStdString());
        const QStringList& opened = swept[id].sheetNames;
        EXPECT_FALSE(opened.isEmpty());
        for (const QString& name : names)
            EXPECT_TRUE(opened.contains(name)) << name.toStdString() << " of " << opened.join(", ").toStdString();
    }
    int sheets = 0, popups = 0;
    for (const auto& [id, count] : swept) {
        sheets += count.sheets;
        popups += count.popups;
    }
    EXPECT_GT(sheets, int(swept.size()));
    EXPECT_GT(popups, 0);
    // And the window is whole.
    EXPECT_EQ(root_->fullWindowPage(), nullptr);
    EXPECT_TRUE(root_->mainWindow()->isVisible());
}

TEST_F(DrivingStressTest, EveryPagesSheetsGoWithThePageWhenTheServerEndsTheSession) {
    StaysInsideTheProgram inside;
    std::map<QString, qv::test::SheetSweepCount> swept;
    for (const PageEntry& entry : pageRegistry().entries()) {
        if (entry.id == QLatin1String(pageid::signIn) || entry.id == QLatin1String(pageid::intro)) continue;
        SCOPED_TRACE(entry.id.toStdString());
        swept[entry.id] = qv::test::sweepSheetsAndPopups(
            [&]() -> QWidget* {
                signInAgain();
                return model_->authed() ? showPage(entry) : nullptr;
            },
            [&] {
                endTheSessionFromTheServer();
                // Nothing of the page's sheets stays for the member to press.
                for (const auto& layer : root_->findChildren<design::SheetLayer*>())
                    EXPECT_TRUE(layer->closing()) << qv::test::sheetName(layer).toStdString();
            });
        signInAgain();
        leaveTheFullWindowPage();
    }
    recordSheetNames(swept);
    int sheets = 0;
    for (const auto& [id, count] : swept) sheets += count.sheets;
    EXPECT_GT(sheets, int(swept.size()));
    EXPECT_EQ(root_->fullWindowPage(), nullptr);
    ASSERT_TRUE(root_->mainWindow());
    EXPECT_TRUE(root_->mainWindow()->isVisible());
}

}  // namespace
}  // namespace qv::app::shell
