// The Controls page against the local server: the exact body of each kind
// of command, confirmations that wait for the member, refusals that send
// nothing, and failures that read as failures.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include "app/controls/ControlsPage.h"
#include "app/design/FakeDesktop.h"
#include "app/design/QuietScrollArea.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/KitTestEvents.h"
#include "app/kit/LayoutEditor.h"
#include "app/page/PageIds.h"
#include "app/services/notify/WidgetReload.h"
#include "app/support/LatestText.h"
#include "app/support/PageFixture.h"
#include "app/support/PageWork.h"
#include "core/model/Event.h"
#include "core/net/SessionCalls.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/DecimalCommaLocale.h"
#include "support/FaultyFiles.h"

namespace qv::app::test {
namespace {

using pages::ControlsPage;

class ControlsPageTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        pages::registerControlsPage(registry_);
        page_ = std::make_unique<ControlsPage>(*context_);
        page_->setConfirmDelayMs(0);
        page_->resize(1000, 700);
        page_->show();
        ASSERT_TRUE(qv::test::waitUntil([&] { return page_->catalogueLoaded(); }, 5000));
        QObject::connect(model_.get(), &AppModel::noticePosted,
                         [this](const Notice& notice) { notices_.push_back(notice.text); });
        server_.clearRequests();
    }
    void TearDown() override {
        page_.reset();
        PageFixture::TearDown();
    }

    // The commands the server received: path tail and body.
    std::vector<std::pair<std::string, Json>> commandsSent() const {
        std::vector<std::pair<std::string, Json>> out;
        const std::string prefix = std::string("/api/app/command/") + kNova + "/";
        for (const auto& entry : server_.requests()) {
            const std::string path = entry["path"].get<std::string>();
            if (path.starts_with(prefix))
                out.emplace_back(path.substr(prefix.size()), Json::parse(entry["body"].get<std::string>()));
        }
        return out;
    }
    bool waitForNotice() {
        return qv::test::waitUntil([&] { return !notices_.empty() && !page_->busy(); }, 5000);
    }
    const CommandSpec& spec(const std::string& name) const {
        for (const auto& known : page_->catalogue())
            if (known.name == name) return known;
        throw std::runtime_error("no such command " + name);
    }

    std::unique_ptr<ControlsPage> page_;
    std::vector<std::string> notices_;
};

TEST_F(ControlsPageTest, EachKindOfCommandSendsItsExactBody) {
    struct Case {
        const char* name;
        std::function<void(ControlsPage&)> act;
        const char* command;
        const char* body;
        const char* notice;
    };
    const Case cases[] = {
        {"a command without arguments", [this](ControlsPage& p) { p.openCommand(spec("flash_lights")); },
         "flash_lights", "{}", "Flash lights \u2014 sent"},
        {"hidden arguments from the car's location",
         [this](ControlsPage& p) { p.openCommand(spec("navigation_gps_request")); }, "navigation_gps_request",
         R"({"lat": 0, "lon": 0, "order": 1})", "Navigate to coordinates \u2014 sent"},
        {"a tile with its argument",
         [](ControlsPage& p) {
             pages::QuickAction windows;
             windows.id = "windows";
             windows.state = "Vent windows";
             windows.command = "window_control";
             windows.args = {{"command", JSONValue::string("vent")}};
             p.tapTile(windows);
         },
         "window_control", R"({"command": "vent"})", "Vent windows \u2014 sent"},
        {"the car already had it", [](ControlsPage& p) { p.send("door_lock", "Lock", {}); }, "door_lock", "{}",
         "Lock \u2014 already at that value"},
        {"a seat level",
         [](ControlsPage& p) {
             p.send("remote_seat_heater_request", "Driver level 2",
                    {{"seat_position", JSONValue::number(0)}, {"level", JSONValue::number(2)}});
         },
         "remote_seat_heater_request", R"({"level": 2, "seat_position": 0})", "Driver level 2 \u2014 sent"},
        {"the charge limit moves by one percent",
         [](ControlsPage& p) { design::test::key(p.findChild<QWidget*>("qv.chargeLimit"), Qt::Key_Right); },
         "set_charge_limit", R"({"percent": 81})", "Charge limit 81% \u2014 sent"},
        {"the volume slider sends once it is let go",
         [](ControlsPage& p) { design::test::key(p.findChild<QWidget*>("qv.volume"), Qt::Key_Left); }, "adjust_volume",
         R"({"volume": 4.5})", "Volume 4.5 \u2014 sent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        notices_.clear();
        c.act(*page_);
        ASSERT_TRUE(waitForNotice());
        const auto sent = commandsSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].first, c.command);
        Json body = Json::parse(c.body);
        // The car moves on its drive: its place is wherever its readings last put it.
        if (body.contains("lat")) {
            const JSONValue& place = *model_->latest()->data->at("Location").v;
            body["lat"] = *place.asObject()->at("latitude").asNumber();
            body["lon"] = *place.asObject()->at("longitude").asNumber();
        }
        EXPECT_EQ(sent[0].second, body);
        EXPECT_EQ(notices_.back(), c.notice);
    }
}

TEST_F(ControlsPageTest, TheArgumentSheetSendsTypedValues) {
    struct Case {
        const char* command;
        const char* argument;
        const char* typed;
        const char* body;
    };
    const Case cases[] = {
        {"set_charge_limit", "percent", "120", R"({"percent": 100})"},
        // A name that looks like a number stays the name.
        {"set_vehicle_name", "vehicle_name", "2024", R"({"vehicle_name": "2024"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        server_.clearRequests();
        notices_.clear();
        page_->openCommand(spec(c.command));
        ASSERT_TRUE(page_->argumentSheet());
        page_->argumentSheet()->setText(c.argument, QString::fromLatin1(c.typed));
        page_->argumentSheet()->pressSend();
        ASSERT_TRUE(waitForNotice());
        const auto sent = commandsSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].second, Json::parse(c.body));
    }
    // Not a finite number: "Send" stays blocked.
    page_->openCommand(spec("set_charge_limit"));
    for (const char* typed : {"1e999", "nan", "8,5"}) {
        page_->argumentSheet()->setText("percent", QString::fromLatin1(typed));
        EXPECT_FALSE(page_->argumentSheet()->sendEnabled()) << typed;
    }
}

TEST_F(ControlsPageTest, AConfirmedCommandWaitsForTheMember) {
    page_->openCommand(spec("door_unlock"));
    ASSERT_TRUE(page_->confirmation());
    QCoreApplication::processEvents();
    EXPECT_TRUE(commandsSent().empty());
    page_->confirmation()->choose(0);  // Cancel
    QCoreApplication::processEvents();
    EXPECT_TRUE(commandsSent().empty());

    page_->openCommand(spec("door_unlock"));
    EXPECT_EQ(page_->confirmation()->content().origin, design::AlertOrigin::window);
    page_->confirmation()->choose(1);
    ASSERT_TRUE(waitForNotice());
    ASSERT_EQ(commandsSent().size(), 1u);
    EXPECT_EQ(commandsSent()[0].first, "door_unlock");
}

TEST_F(ControlsPageTest, AHandedOverCommandAlwaysAsksNamingTheCar) {
    // The catalogue sends this one without asking; a link never does.
    page_->accept(PageRequest::command(QStringLiteral("set_charge_limit"), QStringLiteral("80")));
    ASSERT_TRUE(qv::test::waitUntil([&] { return page_->confirmation() != nullptr; }, 2000));
    EXPECT_NE(page_->confirmation()->title().indexOf(QStringLiteral("Nova")), -1) << "its question names the car";
    // Someone outside the window asked: one Return must not send it.
    EXPECT_EQ(page_->confirmation()->content().origin, design::AlertOrigin::outside);
    EXPECT_EQ(page_->confirmation()->initialFocusIndex(), 0);
    EXPECT_TRUE(commandsSent().empty());
    page_->confirmation()->choose(1);
    ASSERT_TRUE(waitForNotice());
    ASSERT_EQ(commandsSent().size(), 1u);
    EXPECT_EQ(commandsSent()[0].second, Json::parse(R"({"percent": 80})"));
}

TEST_F(ControlsPageTest, RefusedAndFailedCommandsSayWhy) {
    model_->modifySummary([](std::optional<Summary>& summary) { summary->tesla->connected = false; });
    page_->accept(PageRequest::command(QStringLiteral("honk_horn"), std::nullopt));
    ASSERT_TRUE(waitForNotice());
    EXPECT_EQ(notices_.back(), "Honk \u2014 connect your Tesla account to use controls");
    EXPECT_TRUE(commandsSent().empty());
    // Without permission the page's own controls send nothing either.
    page_->send("honk_horn", "Honk", {});
    QCoreApplication::processEvents();
    EXPECT_TRUE(commandsSent().empty());

    model_->modifySummary([](std::optional<Summary>& summary) { summary->tesla->connected = true; });
    notices_.clear();
    answer("/api/app/command/*", R"({"ok": false, "error": "refused", "message": "The car said no"})");
    page_->send("flash_lights", "Flash lights", {});
    ASSERT_TRUE(waitForNotice());
    EXPECT_EQ(notices_.back(), "Flash lights \u2014 The car said no");
}

// A cabin step and then a charge limit while the first is still under way:
// both reach the car, and each says it was sent.
TEST_F(ControlsPageTest, OverlappingCommandsBothReachTheCarAndBothReport) {
    server_.fault(Json{{"path", "/api/app/command/*"}, {"mode", "stall"}, {"ms", 700}});
    page_->send("set_temps", "Cabin 22 \u00b0C", {{"driver_temp", JSONValue::number(22)}});
    page_->send("set_charge_limit", "Charge limit 85%", {{"percent", JSONValue::number(85)}});
    ASSERT_TRUE(qv::test::waitUntil([&] { return notices_.size() >= 2 && !page_->busy(); }, 5000));
    // Two tasks of their own: either may reach the server first.
    std::vector<std::string> sent;
    for (const auto& command : commandsSent()) sent.push_back(command.first);
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"set_charge_limit", "set_temps"}));
    std::sort(notices_.begin(), notices_.end());
    EXPECT_EQ(notices_, (std::vector<std::string>{"Cabin 22 \u00b0C \u2014 sent", "Charge limit 85% \u2014 sent"}));
}

// The busy state is the runner's: a command another caller sends to this car
// (the palette, the dashboard) disables the page's controls until it ends.
TEST_F(ControlsPageTest, ACommandFromElsewhereKeepsTheControlsDisabledWhileItRuns) {
    // The command rows that take a press now.
    const auto enabledRows = [&] {
        int enabled = 0;
        for (auto* row : page_->findChildren<QAbstractButton*>())
            enabled += row->objectName().startsWith(QStringLiteral("command.")) && row->isEnabled();
        return enabled;
    };
    qv::test::settle(100);
    const int idle = enabledRows();
    ASSERT_GT(idle, 0);
    server_.fault(Json{{"path", "/api/app/command/*"}, {"mode", "stall"}, {"ms", 600}});
    bool ended = false;
    commands_->runner().run(commands::carCommand(kNova, "door_lock"), commands::CommandCaller::quiet, nullptr,
                            [&](const commands::CommandOutcome&) { ended = true; });
    ASSERT_TRUE(page_->busy());
    ASSERT_TRUE(qv::test::waitUntil([&] { return enabledRows() == 0; })) << "the rows follow the runner's busy state";
    ASSERT_TRUE(qv::test::waitUntil([&] { return ended; }, 5000));
    EXPECT_FALSE(page_->busy());
    EXPECT_TRUE(qv::test::waitUntil([&] { return enabledRows() == idle; }));
}

// A handed-over number reads the same in a locale that writes "4,5", and the
// confirmation says where the command came from.
TEST_F(ControlsPageTest, AHandedOverNumberReachesTheCarWhateverTheLocale) {
    const qv::test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale installed";
    page_->accept(PageRequest::command(QStringLiteral("adjust_volume"), QStringLiteral("4.5"), CommandSource::search));
    ASSERT_TRUE(qv::test::waitUntil([&] { return page_->confirmation() != nullptr; }, 2000));
    EXPECT_NE(page_->confirmation()->message().indexOf(QStringLiteral("You chose it in the search.")), -1);
    page_->confirmation()->choose(1);
    ASSERT_TRUE(waitForNotice());
    ASSERT_EQ(commandsSent().size(), 1u);
    EXPECT_EQ(commandsSent()[0].second, Json::parse(R"({"volume": 4.5})"));
}

// The media card says the position the car reports, past a wrong length
// too, with its buttons at the left; a recent command's age reads in words.
TEST_F(ControlsPageTest, MediaAndRecentCommandTextsSayWhatHappened) {
    model_->setLatest(qv::test::latest(
        R"({"MediaPlaybackStatus": {"v": "Playing"}, "MediaNowPlayingTitle": {"v": "Song"},
            "MediaElapsedMs": {"v": 200000}, "MediaDurationMs": {"v": 180000}})"));
    AppEvent sent;
    sent.id = 4242;
    sent.kind = "command";
    sent.name = "Honk";
    sent.ts = double(QDateTime::currentMSecsSinceEpoch()) - 5 * 60'000 - 5'000;
    model_->setEvents({sent});
    const auto shown = [&](const QString& text) {
        for (auto* label : page_->findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(page_.get())) return label;
        return static_cast<QLabel*>(nullptr);
    };
    ASSERT_TRUE(qv::test::waitUntil([&] { return shown(QStringLiteral("3:20 / 3:00")) != nullptr; }, 5000))
        << "the elapsed time is the car's, not held at the length";
    ASSERT_TRUE(qv::test::waitUntil([&] { return shown(QStringLiteral("5 minutes ago")) != nullptr; }, 5000));
    auto* previous = page_->findChild<QWidget*>(QStringLiteral("qv.media_prev_fav"));
    auto* title = shown(QStringLiteral("Song"));
    ASSERT_TRUE(previous && title);
    const QWidget* card = title->parentWidget();
    EXPECT_LE(previous->mapTo(card, QPoint()).x() - title->mapTo(card, QPoint()).x(), 2)
        << "the transport row starts at the card's left, under the title";
}

// In the demo no control offers a command and nothing reaches the server,
// whichever way a command is asked for.
TEST_F(ControlsPageTest, TheDemoSendsNothing) {
    ASSERT_TRUE(startDemoSession(API::main(), *Url::parse(server_.url())));
    refreshAndWait();
    ASSERT_TRUE(model_->isDemo());
    qv::test::settle(100);
    server_.clearRequests();
    for (const char* name : {"qv.cabinMore", "qv.ampsMore", "qv.chargeLimit", "tile.lock", "qv.media_next_track"})
        EXPECT_FALSE(page_->findChild<QWidget*>(QString::fromLatin1(name))) << name;
    for (auto* row : page_->findChildren<QAbstractButton*>())
        if (row->objectName().startsWith(QStringLiteral("command."))) {
            EXPECT_FALSE(row->isEnabled()) << row->objectName().toStdString();
        }
    page_->send("set_temps", "Cabin 25 \u00b0C", {{"driver_temp", JSONValue::number(25)}});
    page_->runAntiMold(false);
    if (const auto vin = model_->selectedVIN())
        commands_->runner().run(commands::carCommand(*vin, "honk_horn"), commands::CommandCaller::quiet);
    qv::test::settle(300);
    EXPECT_TRUE(commandsSent().empty());
    for (const auto& notice : notices_) EXPECT_EQ(notice.find("sent"), std::string::npos) << notice;
}

// Run (after its confirmation) and Stop change what the server holds, and
// the Anti Mold card then shows that state: a running card offers Stop and
// counts down from the car's own minutes (10 in the sample).
TEST_F(ControlsPageTest, TheAntiMoldCardShowsWhatTheServerHoldsAfterRunAndStop) {
    const auto shown = [&]() -> std::pair<QString, QString> {
        auto* card = page_->findChild<QWidget*>(QStringLiteral("antimold"));
        auto* button = card ? card->findChild<QAbstractButton*>(QStringLiteral("qv.antiMoldRun")) : nullptr;
        if (!button) return {};
        QString status;
        for (auto* label : card->findChildren<QLabel*>())
            if (label->text() != QStringLiteral("Anti Mold")) status = label->text();
        return {button->text(), status};
    };
    const struct {
        const char* step;
        bool confirm;  // Run asks first; Stop does not
        std::pair<QString, QString> expected;
    } steps[] = {
        {"run", true, {"Stop", "Drying\u00a0the\u00a0A/C \u00b7 10\u00a0min\u00a0left"}},
        {"stop", false, {"Run", "Dry the A/C for 10 min"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        QPointer<QAbstractButton> button;
        ASSERT_TRUE(qv::test::waitUntil(
            [&] {
                button = page_->findChild<QAbstractButton*>(QStringLiteral("qv.antiMoldRun"));
                return button && button->isEnabled() && !page_->busy();
            },
            5000));
        button->click();
        if (step.confirm) {
            design::AlertSheet* ask = nullptr;
            ASSERT_TRUE(qv::test::waitUntil(
                [&] { return (ask = page_->findChild<design::AlertSheet*>(QStringLiteral("qv.antiMoldConfirm"))); }));
            ask->choose(1);
        }
        EXPECT_TRUE(qv::test::waitUntil([&] { return !page_->busy() && shown() == step.expected; }, 5000));
        EXPECT_EQ(shown().first.toStdString(), step.expected.first.toStdString());
        EXPECT_EQ(shown().second.toStdString(), step.expected.second.toStdString());
    }
}

// A step of the cabin temperature rebuilds the controls; the member stays
// where they were on the page. Rebuilds come whenever the model changes, so
// nothing runs the event loop between finding a step, scrolling to it and
// pressing it; afterwards the test waits for the rebuilds the step brought.
TEST_F(ControlsPageTest, AStepKeepsTheScrollPosition) {
    page_->resize(800, 500);
    QApplication::setActiveWindow(page_.get());
    ASSERT_TRUE(
        qv::test::waitUntil([&] { return page_->findChild<QAbstractButton*>(QStringLiteral("qv.cabinMore")); }));
    auto* scroll = page_->findChild<design::QuietScrollArea*>();
    ASSERT_TRUE(scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    // No rebuild waits, nor the position a past one keeps: either would move
    // the view after the test scrolled it.
    const auto quiet = [&] { return !page_->rebuildQueued() && !scroll->keepingPosition(); };
    for (const char* name : {"qv.cabinMore", "qv.cabinLess", "qv.ampsMore"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(qv::test::waitUntil([&] { return quiet() && !page_->busy(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // laid out at 800 × 500
        auto* step = page_->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(step);
        // The step a little below the top of the view, the page scrolled to it.
        bar->setValue(step->mapTo(scroll->widget(), QPoint(0, 0)).y() - 60);
        const int before = bar->value();
        ASSERT_GT(before, 0) << "step at " << step->mapTo(scroll->widget(), QPoint(0, 0)).y() << " of "
                             << scroll->widget()->height() << ", view " << scroll->viewport()->height();
        const QPointer<QAbstractButton> pressed(step);
        const QPointF at = QRectF(step->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, step->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(step, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, step->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(step, &release);
        // The step rebuilt the controls (the button pressed is gone), its
        // command was answered, and the rebuild its end brought has run.
        ASSERT_TRUE(
            qv::test::waitUntil([&] { return !pressed && !notices_.empty() && !page_->busy() && quiet(); }, 10000));
        EXPECT_EQ(bar->value(), before);
        notices_.clear();
    }
}

// A driving car's readings reach the page every second or so: one that
// changes nothing it shows (the speed) makes, destroys and paints nothing
// (but the hero's photo, which moves by itself); one that warms the cabin
// changes the hero's badge, and only the hero.
TEST_F(ControlsPageTest, AReadingChangesOnlyThePieceThatShowsIt) {
    page_->resize(1000, 3000);  // every piece in sight
    auto* scroll = page_->findChild<design::QuietScrollArea*>();
    ASSERT_TRUE(scroll);
    QWidget* hero = nullptr;
    ASSERT_TRUE(qv::test::waitUntil([&] {
        hero = page_->findChild<QWidget*>(QStringLiteral("hero"));
        return hero && !page_->rebuildQueued() && !scroll->keepingPosition() && page_->pieces().contains("tiles");
    }));
    // Laid out and painted at that size now, nothing left owing.
    QCoreApplication::sendPostedEvents();
    page_->repaint();
    qv::test::PageWork work;

    const auto reading = [&](const char* field, double value) {
        Latest latest = *model_->latest();
        (*latest.data)[field].v = JSONValue::number(value);
        (*latest.data)[field].ts = *(*latest.data)[field].ts + 10'000;
        model_->setLatest(latest);
    };
    const auto inHero = [&](QWidget* widget) { return widget == hero || hero->isAncestorOf(widget); };
    reading("VehicleSpeed", 57);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page_->rebuildQueued(); }));
    EXPECT_EQ(work.madeNames(), std::vector<std::string>{});
    EXPECT_EQ(work.destroyed, 0);

    reading("InsideTemp", 27.5);
    ASSERT_TRUE(qv::test::waitUntil([&] {
        return !page_->rebuildQueued() && !work.made.empty() &&
               std::any_of(work.paints.begin(), work.paints.end(), [&](const auto& p) { return inHero(p.widget); });
    }));
    for (const auto& made : work.made)
        EXPECT_TRUE(made && inHero(static_cast<QWidget*>(made.data())))
            << (made ? made->metaObject()->className() : "gone");
    EXPECT_EQ(work.paintedOutside(qv::test::PageWork::inWindow(hero)), std::vector<std::string>{});
}

// Counts the widgets' "Reload" signals on one bus.
class ReloadCount : public QObject {
    Q_OBJECT
public:
    int count = 0;
public slots:
    void reload() { ++count; }
};

// The desktop widgets draw the first quick tiles: saving their order on the
// page as the window makes it asks the widgets to reload.
TEST_F(ControlsPageTest, SavingTheTileOrderReloadsTheDesktopWidgets) {
    qv::test::PrivateBus bus;
    if (!bus.valid()) GTEST_SKIP() << "no dbus-daemon could start";
    QDBusConnection app = bus.connect(QStringLiteral("app"));
    QDBusConnection widgets = bus.connect(QStringLiteral("widgets"));
    ReloadCount reloads;
    ASSERT_TRUE(widgets.connect(QString(), QString::fromLatin1(notify::kWidgetsPath),
                                QString::fromLatin1(notify::kWidgetsInterface),
                                QString::fromLatin1(notify::kWidgetsReload), &reloads, SLOT(reload())));
    notify::setWidgetReloadBusForTesting(app);
    const PageEntry* entry = registry_.find(QString::fromLatin1(pageid::controls));
    ASSERT_TRUE(entry);
    std::unique_ptr<QWidget> page(entry->make(*context_, nullptr));
    page->resize(1000, 700);
    page->show();
    QAbstractButton* edit = nullptr;
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return (edit = page->findChild<QAbstractButton*>(QStringLiteral("qv.editTiles"))) != nullptr; }, 5000));
    edit->click();
    design::LayoutEditor* editor = nullptr;
    ASSERT_TRUE(qv::test::waitUntil([&] { return (editor = page->findChild<design::LayoutEditor*>()) != nullptr; }));
    editor->runSave();
    EXPECT_TRUE(qv::test::waitUntil([&] { return reloads.count == 1; }, 5000));
    notify::setWidgetReloadBusForTesting(std::nullopt);
}

// A disk that refuses the order leaves the editor open with the reason and
// the widgets unbothered; once the disk takes it, the sheet closes as saved.
TEST_F(ControlsPageTest, ATileOrderTheDiskRefusesIsNotReportedAsSaved) {
    int reloads = 0;
    QObject::connect(page_.get(), &ControlsPage::widgetsReloadRequested, page_.get(), [&] { ++reloads; });
    QAbstractButton* edit = nullptr;
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return (edit = page_->findChild<QAbstractButton*>(QStringLiteral("qv.editTiles"))) != nullptr; }, 5000));
    edit->click();
    QPointer<design::LayoutEditor> editor;
    ASSERT_TRUE(qv::test::waitUntil([&] { return (editor = page_->findChild<design::LayoutEditor*>()) != nullptr; }));
    int saved = 0;
    QObject::connect(editor, &design::LayoutEditor::saved, page_.get(), [&] { ++saved; });
    {
        qv::test::FaultyFiles disk;
        disk.fail(qv::test::FaultyFiles::Call::write, ENOSPC);
        editor->runSave();
        ASSERT_TRUE(qv::test::waitUntil([&] { return editor && !editor->saving(); }));
    }
    EXPECT_EQ(editor->saveError(), QStringLiteral("the disk is full"));
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(reloads, 0);
    // Reported as not saved, it never lands later by the store's retry.
    Store::shared().catchUp();
    EXPECT_FALSE(prefs::has(prefs::quickTileOrder));
    editor->runSave();
    ASSERT_TRUE(qv::test::waitUntil([&] { return saved == 1; }));
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace qv::app::test

#include "ControlsPageTest.moc"
