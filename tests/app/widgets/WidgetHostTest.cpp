// The widget program's host against the local server: what its windows show
// first, the desktop's scheme, the commands their tiles send, the picker
// with nothing placed, and changes of the placements that another program
// made meanwhile.

#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <atomic>
#include <cmath>
#include <thread>

#include "WidgetHost.h"
#include "WidgetPicker.h"
#include "WidgetWindow.h"
#include "app/controls/QuickTiles.h"
#include "app/design/FakeDesktop.h"
#include "app/design/SystemPrefs.h"
#include "app/kit/KitTestEvents.h"
#include "app/kit/PushButton.h"
#include "app/model/ModelFixture.h"
#include "app/services/widgets/CommandFeedback.h"
#include "app/services/widgets/WidgetPlacements.h"
#include "app/shared/widgets/CarWidgetView.h"
#include "core/model/Account.h"
#include "core/model/Latest.h"
#include "core/model/Record.h"
#include "core/store/CacheFiles.h"
#include "core/store/FileLayer.h"
#include "core/store/Preferences.h"
#include "core/store/SharedDefaults.h"
#include "core/store/Store.h"
#include "support/FaultyFiles.h"

namespace qv::app::test {
namespace {

using widgets::PlacedWidget;
using widgets::WidgetKind;

class WidgetHostTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        desktop_.setDarkSchemeForTesting(true);
    }

    // A host off every bus, opening the application through `opened`.
    std::unique_ptr<WidgetHost> makeHost() {
        WidgetHostOptions options;
        options.bus = QDBusConnection(QString());
        options.desktop = &desktop_;
        options.openInApp = [this](const QString& link) {
            opened_.push_back(link.toStdString());
            return appOpens_;
        };
        options.watchStore = false;
        return std::make_unique<WidgetHost>(std::move(options));
    }

    // Places one widget and shows it; its id.
    std::string place(WidgetHost& host, WidgetKind kind, bool medium) {
        host.add(kind, medium);
        host.showAll();
        return widgets::loadPlacements().back().id;
    }

    // Waits until the card shows the car from the server and has drawn its tiles.
    static bool showsTiles(WidgetWindow* window) {
        return qv::test::waitUntil(
            [&] {
                const auto& entry = window->view()->entry();
                return entry.snap && entry.snap->vin == kNova && !window->view()->placedTiles().empty();
            },
            10000);
    }

    static void tap(WidgetWindow* window, const std::string& tileId) {
        for (const auto& placed : window->view()->placedTiles()) {
            if (placed.tile.tile.id != tileId) continue;
            design::test::click(window->view(), placed.rect.center());
            return;
        }
        ADD_FAILURE() << "no tile " << tileId;
    }

    bool serverSaw(const std::string& command) const {
        return qv::test::waitUntil(
            [&] { return !server_.requestsTo(std::string("/api/app/command/") + kNova + "/" + command).empty(); },
            10000);
    }

    // The car's latest values as the server has them, its doors `locked` or not.
    void answerLatest(bool locked) {
        QFile file(QStringLiteral(QUORVEL_FIXTURES "/server/latest-") + kNova + ".json");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Json latest = Json::parse(file.readAll().toStdString());
        latest["data"]["Locked"]["v"] = locked;
        answer(std::string("/api/app/latest/") + kNova, latest.dump());
    }

    // The placements as the store's file holds them, as another program reads them.
    static std::vector<PlacedWidget> onDisk() {
        const auto stored = SharedDefaults(Store::shared().file()).value("desktopWidgets");
        return stored ? widgets::placementsFromJson(*stored) : std::vector<PlacedWidget>{};
    }
    // Another program (the settings) rewrites the placements on disk; this
    // process has not taken the file in since.
    static void storeElsewhere(const std::function<void(std::vector<PlacedWidget>&)>& change) {
        SharedDefaults other(Store::shared().file());
        auto placed = onDisk();
        change(placed);
        other.set("desktopWidgets", widgets::placementsToJson(placed));
    }
    // Drags the card by `by`, as the member's pointer does.
    static void drag(WidgetWindow* window, QPoint by) {
        QWidget* card = window->view();
        const QPointF from = card->rect().center();
        const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, card->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(card, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from + by, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    }
    static design::QVBtn* pickerButton(WidgetPicker* picker, const QString& name) {
        for (auto* button : picker->findChildren<design::QVBtn*>())
            if (button->accessibleName() == name || button->text() == name) return button;
        return nullptr;
    }

    design::SystemPrefs desktop_;
    std::vector<std::string> opened_;
    bool appOpens_ = true;
};

// The battery widget's Small/Medium switch puts in a new card: its taps
// still reach the host and leave as commands.
TEST_F(WidgetHostTest, TapsAfterTheSizeSwitchStillSendTheirCommands) {
    auto host = makeHost();
    const std::string id = place(*host, WidgetKind::battery, true);
    WidgetWindow* window = host->window(id);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(showsTiles(window));

    window->switchSize();  // medium to small: no tiles
    window->switchSize();  // and back
    ASSERT_EQ(window->view()->family(), WidgetFamily::medium);
    ASSERT_TRUE(showsTiles(window));
    server_.clearRequests();
    // A tile the car's row has (it reports no climate state, so no climate tile).
    tap(window, "flash");
    EXPECT_TRUE(serverSaw("flash_lights"));
}

// A frozen server answers nothing, and the car's drive goes by the clock: at
// the moment its newest reading outlives the live stream's keep-alive the
// card shows the drive's last state.
TEST_F(WidgetHostTest, ADriveShowsAsItsLastStateOnTheClockWhileTheServerIsFrozen) {
    QFile file(QStringLiteral(QUORVEL_FIXTURES "/server/latest-") + kNova + ".json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Json latest = Json::parse(file.readAll().toStdString());
    // Within the keep-alive when the widget reads it, past it a moment later.
    const double readAt = std::floor((nowSince1970() - 67) * 1000);
    for (auto& [name, entry] : latest["data"].items()) entry["ts"] = readAt;
    answer(std::string("/api/app/latest/") + kNova, latest.dump());
    auto host = makeHost();
    const std::string id = place(*host, WidgetKind::battery, false);
    WidgetWindow* window = host->window(id);
    ASSERT_NE(window, nullptr);
    const auto snap = [&] { return window->view()->entry().snap; };
    ASSERT_TRUE(qv::test::waitUntil([&] { return snap() && snap()->vin == kNova && snap()->isDriving(); }, 10000));
    if (snap()->stale) GTEST_SKIP() << "the first load took longer than the keep-alive's margin";
    server_.clearFaults();
    server_.fault(Json{{"path", "/api/*"}, {"mode", "stall"}, {"ms", 60000}});
    EXPECT_TRUE(qv::test::waitUntil([&] { return snap() && snap()->stale; }, 15000));
    server_.releaseStalls();
}

// The lock tile of a car known to be unlocked locks it from the widget.
TEST_F(WidgetHostTest, TheLockTileOfAnUnlockedCarLocksIt) {
    answerLatest(false);
    auto host = makeHost();
    const std::string id = place(*host, WidgetKind::controls, false);
    WidgetWindow* window = host->window(id);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(showsTiles(window));
    server_.clearRequests();
    tap(window, "lock");
    EXPECT_TRUE(serverSaw("door_lock"));
    EXPECT_TRUE(qv::test::waitUntil([] {
        const auto feedback = widgets::storedFeedback();
        return feedback && feedback->command == "door_lock" && feedback->ok && !feedback->pending;
    }));
    EXPECT_TRUE(opened_.empty());
}

// Of a locked car it opens the application, which asks before it unlocks.
// Where the application cannot be opened, the tile says so instead of
// nothing; nothing is sent from the widget either way.
TEST_F(WidgetHostTest, TheLockTileOfALockedCarHandsTheUnlockToTheApplication) {
    auto host = makeHost();
    const std::string id = place(*host, WidgetKind::controls, false);
    WidgetWindow* window = host->window(id);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(showsTiles(window));
    ASSERT_EQ(window->view()->entry().snap->locked, std::optional<bool>(true));
    server_.clearRequests();
    tap(window, "lock");
    const std::string link = std::string("quorvel://car/") + kNova + "?page=controls&command=door_unlock";
    EXPECT_EQ(opened_, std::vector<std::string>{link});
    EXPECT_FALSE(widgets::storedFeedback());  // nothing to tell

    appOpens_ = false;
    tap(window, "lock");
    const auto feedback = widgets::storedFeedback();
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->command, "door_unlock");
    EXPECT_FALSE(feedback->ok);
    EXPECT_EQ(feedback->message, std::optional<std::string>("Couldn't open Quorvel"));
    EXPECT_TRUE(qv::test::waitUntil([&] { return window->view()->entry().feedback == feedback; }));
    qv::test::settle();
    EXPECT_TRUE(server_.requestsTo(std::string("/api/app/command/") + kNova + "/door_unlock").empty());
}

// A new window shows what the cache holds before the server answers, in the
// desktop's scheme, and follows the scheme when it changes.
TEST_F(WidgetHostTest, ANewWindowShowsTheCachedCarAtOnceInTheDesktopsScheme) {
    Summary summary;
    Vehicle car;
    car.vin = kNova;
    car.name.wrappedValue = std::string("Nova");
    summary.vehicles = std::vector{car};
    ASSERT_TRUE(cachefiles::write("summary", encode(summary)).ok());
    widgets::CarSnapshot stored = widgets::CarSnapshot::fresh(nowSince1970());
    stored.vin = kNova;
    stored.name = "Cached Nova";
    stored.soc = 61;
    widgets::storeSnapshot(stored);
    server_.fault(Json{{"path", "/api/*"}, {"mode", "stall"}, {"ms", 5000}});
    desktop_.setDarkSchemeForTesting(false);

    auto host = makeHost();
    host->add(WidgetKind::battery, false);
    host->showAll();  // no turn of the event loop: nothing from the server yet
    WidgetWindow* window = host->window(widgets::loadPlacements().back().id);
    ASSERT_NE(window, nullptr);
    const auto& entry = window->view()->entry();
    ASSERT_TRUE(entry.snap);
    EXPECT_EQ(entry.snap->name, "Cached Nova");
    EXPECT_EQ(entry.snap->soc, std::optional<double>(61));
    EXPECT_EQ(window->view()->systemScheme(), design::Scheme::Light);

    desktop_.setDarkSchemeForTesting(true);
    EXPECT_EQ(window->view()->systemScheme(), design::Scheme::Dark);
    host.reset();
    server_.clearFaults();
}

// The settings stored a change after this program last read the placements;
// a drag or a size switch made before their "sync" arrives keeps it, and
// keeps its own part too.
TEST_F(WidgetHostTest, AChangeInAWidgetKeepsWhatTheSettingsStoredMeanwhile) {
    struct Case {
        const char* name;
        bool settingsAdd;  // else the settings edit this widget's car
        bool drag;         // else the size switch
    };
    const Case cases[] = {
        {"an add, then a drag", true, true},
        {"an add, then a size switch", true, false},
        {"an edit, then a drag", false, true},
        {"an edit, then a size switch", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        widgets::changePlacements([](std::vector<PlacedWidget>& placed) { placed.clear(); });
        auto host = makeHost();
        const std::string id = place(*host, WidgetKind::battery, true);
        WidgetWindow* window = host->window(id);
        ASSERT_NE(window, nullptr);
        const PlacedWidget added = widgets::newWidget(WidgetKind::controls);
        storeElsewhere([&](std::vector<PlacedWidget>& placed) {
            if (c.settingsAdd)
                placed.push_back(added);
            else
                placed.front().config.car = kComet;
        });

        if (c.drag)
            drag(window, QPoint(40, 30));
        else
            window->switchSize();

        const auto stored = onDisk();
        ASSERT_EQ(stored.size(), c.settingsAdd ? 2u : 1u);
        EXPECT_EQ(stored.front().id, id);
        if (c.settingsAdd) {
            EXPECT_EQ(stored.back().id, added.id);
            EXPECT_NE(host->window(added.id), nullptr) << "the added widget shows as well";
        } else {
            EXPECT_EQ(stored.front().config.car, std::optional<std::string>(kComet));
        }
        if (c.drag) {
            EXPECT_TRUE(stored.front().x.has_value());
            EXPECT_EQ(stored.front().x, window->widget().x);
            EXPECT_EQ(stored.front().size, widgets::WidgetSize::medium);
        } else {
            EXPECT_EQ(stored.front().size, widgets::WidgetSize::small);
        }
    }
}

// "Remove Widget" on a disk that refuses the write: the widget stays, with
// the reason, and so does the program (it would come back at the next
// start); nothing removes it later behind the member's back. Once the disk
// takes writes, the removal of the last widget ends the program.
TEST_F(WidgetHostTest, ARemovalTheDiskRefusesKeepsTheWidgetAndSaysWhy) {
    widgets::changePlacements([](std::vector<PlacedWidget>& placed) { placed.clear(); });
    auto host = makeHost();
    bool ended = false;
    QObject::connect(host.get(), &WidgetHost::nothingToShow, [&] { ended = true; });
    QStringList notes;
    QObject::connect(host.get(), &WidgetHost::notSaved, [&](const QString& note) { notes << note; });
    const std::string id = place(*host, WidgetKind::battery, false);
    WidgetWindow* window = host->window(id);
    ASSERT_NE(window, nullptr);
    {
        qv::test::FaultyFiles disk;
        disk.fail(qv::test::FaultyFiles::Call::write, ENOSPC);
        emit window->removeRequested(QString::fromStdString(id));
    }
    const QString note = QStringLiteral("Couldn\u2019t save the widgets: the disk is full.");
    EXPECT_EQ(notes, QStringList{note});
    QStringList shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* message = qobject_cast<QMessageBox*>(top); message && message->isVisible()) {
            shown << message->text();
            message->close();
        }
    EXPECT_EQ(shown, QStringList{note});
    EXPECT_FALSE(ended);
    EXPECT_EQ(host->window(id), window);
    Store::shared().catchUp();  // the store's retry, once the disk takes writes
    EXPECT_EQ(onDisk().size(), 1u);

    emit window->removeRequested(QString::fromStdString(id));
    EXPECT_TRUE(onDisk().empty());
    EXPECT_TRUE(ended);
}

// Fails every file lock asked for on the test's (the window's) thread, and
// counts them; other threads lock as usual.
class WindowThreadLocks : public files::Layer {
public:
    WindowThreadLocks() { files::setLayerForTesting(this); }
    ~WindowThreadLocks() override { files::setLayerForTesting(nullptr); }
    int flock(int fd, int operation) override {
        if (std::this_thread::get_id() != window_) return Layer::flock(fd, operation);
        ++asked;
        errno = EWOULDBLOCK;
        return -1;
    }
    std::atomic<int> asked{0};

private:
    const std::thread::id window_ = std::this_thread::get_id();
};

// Showing the widgets, and a later start's "sync", read the placements as
// the disk holds them (another program's newest one among them) without
// waiting for the store's file lock on the window's thread.
TEST_F(WidgetHostTest, ShowingThePlacementsTakesNoLockOnTheWindowsThread) {
    widgets::changePlacements([](std::vector<PlacedWidget>& placed) { placed.clear(); });
    auto host = makeHost();
    const std::string id = place(*host, WidgetKind::battery, false);
    const PlacedWidget added = widgets::newWidget(WidgetKind::controls);
    storeElsewhere([&](std::vector<PlacedWidget>& placed) { placed.push_back(added); });
    WindowThreadLocks locks;
    host->sync();
    EXPECT_NE(host->window(added.id), nullptr);
    EXPECT_NE(host->window(id), nullptr);
    host->showAll();
    EXPECT_EQ(locks.asked, 0);
}

// With nothing placed the program says so and offers its widgets; a choice
// places one and the picker goes, closing it leaves nothing to show.
TEST_F(WidgetHostTest, WithNothingPlacedThePickerOffersTheWidgets) {
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "a widget chosen" : "the picker closed");
        widgets::changePlacements([](std::vector<PlacedWidget>& placed) { placed.clear(); });
        auto host = makeHost();
        bool ended = false;
        QObject::connect(host.get(), &WidgetHost::nothingToShow, [&] { ended = true; });
        host->showAll();
        QPointer<WidgetPicker> picker = host->picker();
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->isVisible());
        if (choose) {
            design::QVBtn* add = pickerButton(picker, QStringLiteral("Add Car & Controls"));
            ASSERT_NE(add, nullptr);
            add->click();
            const auto placed = widgets::loadPlacements();
            ASSERT_EQ(placed.size(), 1u);
            EXPECT_EQ(placed.front().kind, WidgetKind::controls);
            ASSERT_NE(host->window(placed.front().id), nullptr);
            EXPECT_TRUE(host->window(placed.front().id)->isVisible());
        } else {
            design::QVBtn* notNow = pickerButton(picker, QStringLiteral("Not Now"));
            ASSERT_NE(notNow, nullptr);
            notNow->click();
            EXPECT_TRUE(widgets::loadPlacements().empty());
        }
        EXPECT_TRUE(qv::test::waitUntil([&] { return picker.isNull() || !picker->isVisible(); }));
        EXPECT_EQ(ended, !choose);
    }
}

// A widget that follows the application's quick tiles shows them in the
// application's order for the same car, before the member ever changed it
// and after: the tiles the application shows, then the next ones its tile
// editor lists.
TEST_F(WidgetHostTest, TheTilesFollowTheApplicationsOrderFromTheStart) {
    QFile file(QStringLiteral(QUORVEL_FIXTURES "/server/latest-") + kNova + ".json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto latest = decode<Latest>(file.readAll().toStdString());
    const pages::TileInputs inputs{&latest, nullptr, std::nullopt, false};
    for (const char* stored : {"", "charge,lock"}) {
        SCOPED_TRACE(std::string("stored order \"") + stored + "\"");
        prefs::set(prefs::quickTileOrder, std::string(stored));
        std::vector<std::string> app;
        const auto all = pages::quickActions(inputs);
        for (const std::string& id : pages::editorStartOrder(all, pages::parseQuickOrder(stored)))
            if (widgets::isKnownButton(id) && app.size() < std::size_t(widgets::kTileSlots)) app.push_back(id);

        widgets::changePlacements([](std::vector<PlacedWidget>& placed) { placed.clear(); });
        auto host = makeHost();
        const std::string id = place(*host, WidgetKind::controls, false);
        WidgetWindow* window = host->window(id);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(showsTiles(window));
        std::vector<std::string> shown;
        for (const auto& placed : window->view()->placedTiles()) shown.push_back(placed.tile.tile.id);
        EXPECT_EQ(shown, app);
    }
}

// The automatic skin follows the desktop's settings portal, live.
TEST(WidgetHostDesktop, TheCardsFollowThePortalsScheme) {
    qv::test::PrivateBus bus;
    if (!bus.valid()) GTEST_SKIP() << "no dbus-daemon could start";
    qv::test::TestHome home;
    QDBusConnection service = bus.connect("fake-desktop");
    QDBusConnection client = bus.connect("widgets");
    qv::test::FakePortalV2 portal(2);
    ASSERT_TRUE(service.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService("org.freedesktop.portal.Desktop"));
    design::SystemPrefs desktop;
    desktop.connectToDesktop(client, client);

    WidgetHostOptions options;
    options.bus = QDBusConnection(QString());
    options.desktop = &desktop;
    options.openInApp = [](const QString&) { return true; };
    options.watchStore = false;
    WidgetHost host(std::move(options));
    host.add(WidgetKind::controls, false);
    host.showAll();
    WidgetWindow* window = host.window(widgets::loadPlacements().back().id);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(qv::test::waitUntil([&] { return window->view()->systemScheme() == design::Scheme::Light; }));
    portal.setScheme(service, 1);
    EXPECT_TRUE(qv::test::waitUntil([&] { return window->view()->systemScheme() == design::Scheme::Dark; }));
    portal.setScheme(service, 2);
    EXPECT_TRUE(qv::test::waitUntil([&] { return window->view()->systemScheme() == design::Scheme::Light; }));
}

}  // namespace
}  // namespace qv::app::test
