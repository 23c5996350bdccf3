// The server operations pages against the local server: each page's load,
// one action that reaches the server and keeps its outcome, and one failure
// that keeps what the page already showed.

#include <QAbstractButton>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>

#include "app/admin/SystemLogPage.h"
#include "app/admin/TelemetryPage.h"
#include "app/admin/TunnelPage.h"
#include "app/admin/UsagePage.h"
#include "app/design/CardStyle.h"
#include "app/design/OpenLink.h"
#include "app/design/PageFrame.h"
#include "app/design/ToggleStyle.h"
#include "app/kit/Badges.h"
#include "app/kit/KitTestEvents.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/model/WriteOutcome.h"
#include "app/support/PageFixture.h"
#include "core/model/Account.h"
#include "core/net/APIError.h"
#include "core/net/AdminCalls.h"
#include "core/store/Store.h"
#include "support/ShortRequestTimeout.h"

namespace qv::app::test {
namespace {

using pages::SystemLogPage;
using pages::TelemetryPage;
using pages::TunnelPage;
using pages::UsagePage;

class OperationsPagesTest : public PageFixture {
protected:
    template <class P>
    std::unique_ptr<P> loaded() {
        auto page = std::make_unique<P>(*context_);
        reload(*page);
        return page;
    }
    template <class P>
    void reload(P& page) {
        bool done = false;
        page.load([&] { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    }
    // Both administrator pages, reloaded for a member without rights: each
    // says so and neither asks the server.
    void expectAdminsOnlyAndNothingAsked(UsagePage& usage, TunnelPage& tunnel) {
        reload(usage);
        reload(tunnel);
        EXPECT_EQ(usage.stateSlot()->title(), "Admins only");
        EXPECT_EQ(tunnel.stateSlot()->title(), "Admins only");
        EXPECT_TRUE(requestsTo("/api/admin/usage").empty());
        EXPECT_TRUE(requestsTo("/api/tunnel/status").empty());
    }
    std::vector<Json> posts(const std::string& path) const {
        std::vector<Json> bodies;
        for (const auto& entry : requestsTo(path))
            if (entry["method"] == "POST")
                bodies.push_back(entry["body"].get<std::string>().empty()
                                     ? Json::object()
                                     : parseJson(entry["body"].get<std::string>()));
        return bodies;
    }
    // The button of that title the page shows (not one going).
    static design::QVBtn* button(QWidget& page, const QString& title) {
        for (auto* found : page.findChildren<design::QVBtn*>())
            if (found->text() == title && found->isVisibleTo(&page)) return found;
        return nullptr;
    }
    // A car's row on the telemetry page: its button's word and its stream badge.
    static QWidget* carRow(QWidget& page, const char* vin) {
        for (auto* row : page.findChildren<QWidget*>(QStringLiteral("qv.telemetry.car")))
            if (row->property("vin").toString() == QLatin1String(vin)) return row;
        return nullptr;
    }
    static QString carButton(QWidget& page, const char* vin) {
        auto* row = carRow(page, vin);
        auto* found = row ? row->findChild<design::QVBtn*>() : nullptr;
        return found ? found->text() : QString();
    }
    // The stream badge is the row's last, after the key badge when there is one.
    static QString streamBadge(QWidget& page, const char* vin) {
        auto* row = carRow(page, vin);
        const auto badges = row ? row->findChildren<design::QVBadge*>() : QList<design::QVBadge*>();
        return badges.isEmpty() ? QString() : badges.back()->text();
    }
    static const TelemetryVin& carOf(const TelemetryPage& page, const char* vin) {
        for (const auto& car : *page.status()->vins)
            if (car.vin == vin) return car;
        throw std::runtime_error(std::string("no telemetry row for ") + vin);
    }
    // The page's clock (the model's) `shiftMs` ahead of the wall clock.
    void shiftClock(double shiftMs) {
        model_->setClock([shiftMs] { return (double(QDateTime::currentMSecsSinceEpoch()) + shiftMs) / 1000; });
    }
    void failNext(const std::string& path) {
        server_.fault(Json{{"path", path},
                           {"mode", "status"},
                           {"status", 503},
                           {"count", 1},
                           {"body", R"({"ok":false,"error":"Server is restarting"})"}});
    }
};

TEST_F(OperationsPagesTest, TelemetryShowsTheReceiverAndCarsAndTellsARefusal) {
    auto page = loaded<TelemetryPage>();
    ASSERT_TRUE(page->status());
    EXPECT_EQ(page->receiverBadge()->text(), "listening on 4443 (TLS)");
    EXPECT_TRUE(page->receiverToggle()->isChecked());
    EXPECT_EQ(page->hostnameField()->text(), "telemetry.example.com");
    EXPECT_EQ(page->portField()->text(), "443");
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("qv.telemetry.car")).size(), 2);

    // The second car has no virtual key: the server refuses with its code.
    page->enableStreaming(kComet);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    EXPECT_EQ(page->note(), "The virtual key isn\u2019t on this car yet \u2014 pair it first, then try again.");
    EXPECT_TRUE(page->noteBad());
    ASSERT_EQ(posts("/api/app/telemetry/enable").size(), 1u);
    EXPECT_EQ(posts("/api/app/telemetry/enable")[0], (Json{{"vin", kComet}}));
}

// The header's "public port" names the field at the card's trailing edge
// right under it: the port's field stands beside the host name's, at the
// edge, narrow and wide page alike.
TEST_F(OperationsPagesTest, TelemetryPortFieldStandsUnderItsNote) {
    auto page = loaded<TelemetryPage>();
    for (const int width : {800, 1600}) {
        SCOPED_TRACE(width);
        page->resize(width, 900);
        page->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const auto* card = page->hostnameField()->parentWidget();
        while (card && !qobject_cast<const design::Card*>(card)) card = card->parentWidget();
        ASSERT_TRUE(card);
        const auto edges = [&](const QWidget* field) {
            const QWidget* well = field->parentWidget();
            return QRect(well->mapTo(card, QPoint(0, 0)), well->size());
        };
        const QRect host = edges(page->hostnameField());
        const QRect port = edges(page->portField());
        EXPECT_EQ(port.top(), host.top()) << "on the host name's row";
        EXPECT_GT(port.left(), host.right());
        EXPECT_GE(port.right(), card->width() - card->contentsMargins().right() - 40) << "at the trailing edge";
        EXPECT_LT(port.width(), host.width());
    }
}

TEST_F(OperationsPagesTest, TelemetryKeepsASavedAddressAndNeverSendsABadPort) {
    auto page = loaded<TelemetryPage>();
    page->hostnameField()->setText(QStringLiteral("  stream.example.org\t"));
    page->portField()->setText(QStringLiteral("70000"));
    page->saveHostname();
    EXPECT_FALSE(page->portNote().isEmpty());
    EXPECT_FALSE(page->busy());
    EXPECT_TRUE(posts("/api/app/telemetry/receiver").empty());

    page->portField()->setText(QStringLiteral(" 8443 "));
    page->saveHostname();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    EXPECT_EQ(page->note(), "Saved \u2014 takes effect on the next per-car Enable");
    ASSERT_EQ(posts("/api/app/telemetry/receiver").size(), 1u);
    EXPECT_EQ(posts("/api/app/telemetry/receiver")[0],
              (Json{{"hostname", "stream.example.org"}, {"public_port", 8443}}));
    // A new page reads what the server kept.
    auto again = loaded<TelemetryPage>();
    EXPECT_EQ(again->hostnameField()->text(), "stream.example.org");
    EXPECT_EQ(again->portField()->text(), "8443");
}

TEST_F(OperationsPagesTest, TelemetryFailedReloadKeepsTheStatusWithALine) {
    auto page = loaded<TelemetryPage>();
    failNext("/api/app/telemetry/status");
    reload(*page);
    ASSERT_TRUE(page->status());
    EXPECT_EQ(page->receiverBadge()->text(), "listening on 4443 (TLS)");
    EXPECT_EQ(page->errorLine(), "Telemetry status unavailable: Server is restarting");
    reload(*page);
    EXPECT_TRUE(page->errorLine().isEmpty());
}

// The row says what the server says now. Disabled, the sample car keeps no
// connection and no configuration, and its last message is the reading it
// sent before; enabled again, it streams from its next reading on, so that
// ten minutes later its last message is the reading of then, not the one
// before the Disable.
TEST_F(OperationsPagesTest, TelemetryRowFollowsTheSampleCarThroughDisableAndEnable) {
    constexpr double kReadingGapMs = 10'000;  // how often the sample car reports while it drives
    constexpr double kTenMinutesMs = 600'000;
    auto page = loaded<TelemetryPage>();
    EXPECT_EQ(carButton(*page, kNova), "Disable");
    EXPECT_TRUE(streamBadge(*page, kNova).startsWith(QStringLiteral("live \u00b7 ")))
        << streamBadge(*page, kNova).toStdString();
    EXPECT_EQ(page->status()->receiver->connections, 1);

    page->disableStreaming(kNova);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    EXPECT_EQ(carButton(*page, kNova), "Enable");
    EXPECT_FALSE(carOf(*page, kNova).config->data->present.value_or(false));
    EXPECT_EQ(carOf(*page, kNova).stream->connected, 0);
    EXPECT_EQ(page->status()->receiver->connections, 0);
    const double lastBeforeDisable = carOf(*page, kNova).stream->lastMessageAt.value_or(0);

    page->enableStreaming(kNova);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    EXPECT_EQ(carButton(*page, kNova), "Disable");
    const double serverNow = server_.advanceClock(kTenMinutesMs);
    shiftClock(kTenMinutesMs);
    reload(*page);

    const auto& nova = carOf(*page, kNova);
    ASSERT_TRUE(nova.stream && nova.stream->lastMessageAt);
    EXPECT_GT(*nova.stream->lastMessageAt, serverNow - kReadingGapMs);
    EXPECT_GT(*nova.stream->lastMessageAt, lastBeforeDisable + kTenMinutesMs - kReadingGapMs);
    EXPECT_EQ(nova.stream->connected, 1);
    EXPECT_TRUE(nova.config->data->synced.value_or(false));
    EXPECT_EQ(page->status()->receiver->connections, 1);
    EXPECT_TRUE(streamBadge(*page, kNova).startsWith(QStringLiteral("live \u00b7 ")))
        << streamBadge(*page, kNova).toStdString();
}

// Live lasts 120 s after the last message by the page's clock, and then the
// row tells the age of the last data, though no new status came.
TEST_F(OperationsPagesTest, TelemetryStreamBadgeMovesOnWithTheClock) {
    constexpr double kLiveWindowMs = 120'000;
    constexpr double kBeforeItTurnsMs = 1'000;
    auto page = loaded<TelemetryPage>();
    page->disableStreaming(kNova);  // its last message stays where it was
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    const auto last = carOf(*page, kNova).stream->lastMessageAt;
    ASSERT_TRUE(last);
    shiftClock(*last + kLiveWindowMs - kBeforeItTurnsMs - double(QDateTime::currentMSecsSinceEpoch()));
    const TelemetryStatus same = *page->status();
    page->apply(same);
    EXPECT_TRUE(streamBadge(*page, kNova).startsWith(QStringLiteral("live \u00b7 ")))
        << streamBadge(*page, kNova).toStdString();
    server_.clearRequests();

    EXPECT_TRUE(qv::test::waitUntil([&] { return streamBadge(*page, kNova) == "last data 2m ago"; }, 10'000))
        << streamBadge(*page, kNova).toStdString();
    EXPECT_TRUE(requestsTo("/api/app/telemetry/status").empty());
}

TEST_F(OperationsPagesTest, TelemetryAsksBeforeTheBillableCheckAndSwitchesTheReceiver) {
    auto page = loaded<TelemetryPage>();
    server_.clearRequests();
    page->askCheckWithTesla();
    ASSERT_TRUE(page->confirmation());
    page->confirmation()->choose(0);  // Cancel
    qv::test::settle(50);
    EXPECT_TRUE(queries("/api/app/telemetry/status").empty());
    page->askCheckWithTesla();
    page->confirmation()->choose(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return page->note() == "Checked with Tesla"; }, 5000));
    EXPECT_EQ(queries("/api/app/telemetry/status"), std::vector<std::string>{"remote=1"});

    page->receiverToggle()->click();  // off
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    EXPECT_EQ(page->note(), "Receiver stopped");
    ASSERT_EQ(posts("/api/app/telemetry/receiver").size(), 1u);
    EXPECT_EQ(posts("/api/app/telemetry/receiver")[0], (Json{{"enabled", false}}));
    EXPECT_FALSE(page->receiverToggle()->isChecked());
    EXPECT_EQ(page->receiverBadge()->text(), "off");
}

// The receiver serves every car: a click on its row beside the switch changes nothing.
TEST_F(OperationsPagesTest, TelemetryReceiverChangesOnlyByItsSwitch) {
    auto page = loaded<TelemetryPage>();
    page->resize(800, 900);
    page->show();
    auto* toggle = page->receiverToggle();
    ASSERT_TRUE(toggle->isChecked());
    server_.clearRequests();
    // The row's start, where its word stands, at the switch's height.
    QWidget* card = toggle->parentWidget();
    while (card && !card->layout()) card = card->parentWidget();
    ASSERT_TRUE(card);
    const QPoint rowStart(card->contentsMargins().left() + 6, toggle->mapTo(card, toggle->rect().center()).y());
    QWidget* under = card->childAt(rowStart);
    ASSERT_TRUE(under);
    design::test::click(under, QPointF(under->mapFrom(card, rowStart)));
    qv::test::settle(50);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(posts("/api/app/telemetry/receiver").empty());
    toggle->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    EXPECT_EQ(posts("/api/app/telemetry/receiver").size(), 1u);
}

// The status read after an action, and a Refresh pressed meanwhile: the page
// comes free once the action settled, whichever read ends first.
TEST_F(OperationsPagesTest, TelemetryIsFreeAgainAfterARefreshDuringAnAction) {
    auto page = loaded<TelemetryPage>();
    server_.clearRequests();
    server_.fault(Json{{"path", "/api/app/telemetry/status"}, {"mode", "stall"}, {"ms", 800}, {"count", 1}});
    page->disableStreaming(kNova);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/app/telemetry/status").empty(); }, 5000));
    EXPECT_TRUE(page->busy());
    reload(*page);  // the member's Refresh
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    EXPECT_EQ(page->note(), "Streaming disabled for this car");
}

TEST_F(OperationsPagesTest, TunnelStopsOnlyAfterConfirmationAndKeepsTheState) {
    auto page = loaded<TunnelPage>();
    ASSERT_TRUE(page->status());
    EXPECT_EQ(page->stateBadge()->text(), "Running");
    EXPECT_EQ(page->nameField()->text(), "quorvel-home");
    EXPECT_FALSE(page->logText().isEmpty());

    page->askStop();
    ASSERT_TRUE(page->confirmation());
    page->confirmation()->choose(0);  // Cancel
    qv::test::settle(50);
    EXPECT_TRUE(requestsTo("/api/tunnel/stop").empty());

    page->askStop();
    page->confirmation()->choose(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    EXPECT_EQ(requestsTo("/api/tunnel/stop").size(), 1u);
    EXPECT_EQ(page->stateBadge()->text(), "Stopped");
    EXPECT_TRUE(page->logText().endsWith(QStringLiteral("Tunnel stopped")));
    auto again = loaded<TunnelPage>();
    EXPECT_EQ(again->stateBadge()->text(), "Stopped");
    // The server told its log.
    auto log = loaded<SystemLogPage>();
    ASSERT_FALSE(log->events().empty());
    EXPECT_EQ(log->events().front().name, "tunnelStopped");
}

TEST_F(OperationsPagesTest, TunnelActionFailureIsTheNoteAndTheStatusStays) {
    auto page = loaded<TunnelPage>();
    failNext("/api/tunnel/restart");
    page->restart();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    EXPECT_EQ(page->note(), "Server is restarting");
    EXPECT_EQ(page->stateBadge()->text(), "Running");
    // The autostart follows the server without sending it back; the member's click is sent.
    EXPECT_TRUE(page->autostartToggle()->isChecked());
    EXPECT_TRUE(posts("/api/tunnel/mode").empty());
    page->autostartToggle()->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    ASSERT_EQ(posts("/api/tunnel/mode").size(), 1u);
    EXPECT_EQ(posts("/api/tunnel/mode")[0], (Json{{"autostart", false}}));
    EXPECT_FALSE(page->status()->autostart.value_or(true));
    EXPECT_TRUE(page->note().isEmpty());
}

// The session changes while a tunnel action waits for the server: its
// answer is dropped, yet the page comes free again.
TEST_F(OperationsPagesTest, TunnelActionWhoseAnswerTheSessionDroppedFreesThePage) {
    auto page = loaded<TunnelPage>();
    server_.clearRequests();
    server_.fault(Json{{"path", "/api/tunnel/restart"}, {"mode", "stall"}, {"ms", 1500}, {"count", 1}});
    page->restart();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/tunnel/restart").empty(); }, 5000));
    EXPECT_TRUE(page->busy());
    Store::bumpSessionGeneration();
    EXPECT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 10000));
    EXPECT_TRUE(page->note().isEmpty());
}

// Every button that starts an action rebuilds the rows it sits in: it stays
// until its own click has returned, and goes after.
TEST_F(OperationsPagesTest, TunnelButtonsOutliveTheirOwnClick) {
    TunnelStatus stopped;
    stopped.installed = true;
    stopped.portable = false;
    stopped.logged_in = false;
    stopped.login_pending = true;
    stopped.state = "stopped";
    TunnelStatus running = stopped;
    running.state = "running";
    const struct Case {
        const char* title;
        const TunnelStatus* status;
    } cases[] = {
        {"Download cloudflared locally", &stopped},
        {"Cancel login", &stopped},
        {"Start tunnel", &stopped},
        {"Restart", &running},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TunnelPage page(*context_);
        page.apply(*c.status);
        QPointer<QAbstractButton> pressed;
        for (auto* button : page.findChildren<QAbstractButton*>())
            if (button->text() == QString::fromUtf8(c.title) && button->isEnabled()) pressed = button;
        ASSERT_TRUE(pressed);
        pressed->click();
        EXPECT_TRUE(page.busy());
        EXPECT_FALSE(pressed.isNull());
        ASSERT_TRUE(qv::test::waitUntil([&] { return !page.busy(); }, 5000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(pressed.isNull());
    }
}

// "Create" waits for the account and a hostname, and says which beside it.
TEST_F(OperationsPagesTest, TunnelCreateSaysWhyItWaits) {
    TunnelStatus status;
    status.installed = true;
    status.logged_in = false;
    TunnelPage page(*context_);
    page.apply(status);
    EXPECT_EQ(page.createNote(), "Connect your Cloudflare account first (step 2).");
    status.logged_in = true;
    page.apply(status);
    page.hostnameField()->setText(QStringLiteral(" \t "));
    EXPECT_EQ(page.createNote(), "Enter the hostname the tunnel should answer on.");
    page.hostnameField()->setText(QStringLiteral("cars.example.com"));
    EXPECT_TRUE(page.createNote().isEmpty());
}

// The two host boxes of the operations pages refuse what is no host name
// beside the box, each with its reason, and send nothing until they take it.
TEST_F(OperationsPagesTest, HostBoxesRefuseWhatIsNoHostBesideTheBoxAndSendNothing) {
    const QString notAHost =
        QStringLiteral("Not a host name \u2014 letters, digits, dots and hyphens, like mail.example.com.");
    const QString withScheme = QStringLiteral("Just the host name, without http:// or https://.");
    const QString badPort = QStringLiteral("Enter a port from 1 to 65535, or leave it empty for 443.");
    auto tunnel = loaded<TunnelPage>();
    auto telemetry = loaded<TelemetryPage>();
    struct Case {
        const char* host;
        const char* port;  // the telemetry page's public port
        QString hostNote;
        QString portNote;
    };
    const std::vector<Case> refused = {
        {"!!! bad host/", "443", notAHost, {}},
        {"not a host!! /x", "443", notAHost, {}},
        {"https://cars.example.com", "443", withScheme, {}},
        {"cars example.com", "0", notAHost, badPort},  // both boxes at once
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.host);
        tunnel->hostnameField()->setText(QString::fromLatin1(c.host));
        tunnel->create();
        EXPECT_EQ(tunnel->hostNote(), c.hostNote);
        EXPECT_FALSE(tunnel->busy());
        telemetry->hostnameField()->setText(QString::fromLatin1(c.host));
        telemetry->portField()->setText(QString::fromLatin1(c.port));
        telemetry->saveHostname();
        EXPECT_EQ(telemetry->hostNote(), c.hostNote);
        EXPECT_EQ(telemetry->portNote(), c.portNote);
        EXPECT_FALSE(telemetry->busy());
    }
    EXPECT_TRUE(posts("/api/tunnel/setup").empty());
    EXPECT_TRUE(posts("/api/app/telemetry/receiver").empty());

    emit tunnel->hostnameField()->textEdited({});  // typing again clears the box's reason
    EXPECT_TRUE(tunnel->hostNote().isEmpty());
    tunnel->hostnameField()->setText(QStringLiteral("home.example.com"));
    tunnel->create();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !tunnel->busy(); }, 5000));
    EXPECT_TRUE(tunnel->hostNote().isEmpty());
    ASSERT_EQ(posts("/api/tunnel/setup").size(), 1u);
    EXPECT_EQ(posts("/api/tunnel/setup")[0]["hostname"], "home.example.com");
    // An empty streaming name is the server's own choice: derived from the tunnel's.
    telemetry->hostnameField()->setText({});
    telemetry->portField()->setText(QStringLiteral("443"));
    telemetry->saveHostname();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !telemetry->busy(); }, 5000));
    EXPECT_TRUE(telemetry->hostNote().isEmpty());
    EXPECT_TRUE(telemetry->portNote().isEmpty());
    EXPECT_EQ(posts("/api/app/telemetry/receiver"), (std::vector<Json>{Json{{"hostname", ""}, {"public_port", 443}}}));
}

// The addresses the server sends go to the browser only when they are web
// addresses; anything else is shown to copy, never opened.
TEST_F(OperationsPagesTest, TunnelOpensOnlyTheServersWebAddresses) {
    std::vector<QUrl> opened;
    design::setLinkOpenerForTesting([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    const struct Case {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://home.example.com", true},
        {"http://quick-words.trycloudflare.com/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"quorvel://go/storage", false},
        {"ftp://home.example.com/", false},
        {"https://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        TunnelStatus running;
        running.installed = true;
        running.state = "running";
        running.url = c.address;
        running.logged_in = false;
        running.login_url = c.address;
        TunnelPage page(*context_);
        page.apply(running);
        std::vector<QAbstractButton*> links;
        for (auto* button : page.findChildren<QAbstractButton*>())
            if (button->text() == "Open in browser" || button->text() == "Open login page") links.push_back(button);
        EXPECT_EQ(links.size(), c.opens ? 2u : 0u);
        opened.clear();
        for (auto* link : links) link->click();
        EXPECT_EQ(opened, c.opens ? std::vector<QUrl>(2, QUrl(QString::fromUtf8(c.address))) : std::vector<QUrl>{});
    }
    design::setLinkOpenerForTesting({});
}

// The button that started an action spins while its request runs, also
// in the page locked meanwhile; the others stay still, and it stops when the
// action ended.
TEST_F(OperationsPagesTest, ARunningActionSpinsTheButtonThatStartedIt) {
    const auto spinning = [](QWidget& page) {
        QStringList titles;
        for (auto* found : page.findChildren<design::QVBtn*>())
            if (found->busy() && found->isVisibleTo(&page)) titles << found->text();  // not one going
        return titles;
    };
    auto telemetry = loaded<TelemetryPage>();
    auto tunnel = loaded<TunnelPage>();
    struct Case {
        const char* name;
        QWidget* page;
        const char* path;
        QString title;
        std::function<bool()> busy;
    };
    const Case cases[] = {
        {"disable", telemetry.get(), "/api/app/telemetry/disable", QStringLiteral("Disable"),
         [&] { return telemetry->busy(); }},
        {"enable", telemetry.get(), "/api/app/telemetry/enable", QStringLiteral("Enable"),
         [&] { return telemetry->busy(); }},
        {"save", telemetry.get(), "/api/app/telemetry/receiver", QStringLiteral("Save"),
         [&] { return telemetry->busy(); }},
        {"restart", tunnel.get(), "/api/tunnel/restart", QStringLiteral("Restart"), [&] { return tunnel->busy(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        server_.fault(Json{{"path", c.path}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
        auto* pressed = button(*c.page, c.title);
        ASSERT_TRUE(pressed);
        pressed->click();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo(c.path).empty(); }, 5000));
        EXPECT_TRUE(c.busy());
        EXPECT_EQ(spinning(*c.page), QStringList{c.title});
        server_.releaseStalls();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !c.busy(); }, 5000));
        EXPECT_TRUE(spinning(*c.page).isEmpty());
    }
}

// An action the server gives no answer to ends with its word at once: the
// status read after it would get none either, and would keep the page
// locked for another whole time-out.
TEST_F(OperationsPagesTest, AnActionWithoutAnAnswerEndsWithItsWord) {
    auto page = loaded<TelemetryPage>();
    server_.clearRequests();
    server_.fault(Json{{"path", "/api/app/telemetry/disable"}, {"mode", "drop"}});
    page->disableStreaming(kNova);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->busy(); }, 5000));
    EXPECT_TRUE(page->note().startsWith(QStringLiteral("Could not disable: "))) << page->note().toStdString();
    EXPECT_TRUE(page->noteBad());
    EXPECT_TRUE(requestsTo("/api/app/telemetry/status").empty());
    // The status it showed stays: Nova still offers Disable.
    ASSERT_TRUE(page->status());
    EXPECT_TRUE((*page->status()->vins)[0].config->data->present.value_or(false));
}

// A write that went out and got no answer in time may still be carried out
// (a frozen server works through its queue when it wakes): the page says so
// beside the button that started it, and reads its status again once the
// server answers.
TEST_F(OperationsPagesTest, AnActionThatTimedOutSaysItMayStillHappenAndReadsAgain) {
    using namespace std::chrono_literals;
    const qv::test::ShortRequestTimeout shortTimeout(1500ms);
    const auto visibleNamed = [](QWidget& page, const QString& name) -> QWidget* {
        for (auto* found : page.findChildren<QWidget*>(name))
            if (found->isVisibleTo(&page)) return found;
        return nullptr;
    };
    // The nearest widget that holds both.
    const auto commonAncestor = [](QWidget* a, QWidget* b) {
        for (QWidget* up = a; up; up = up->parentWidget())
            if (up->isAncestorOf(b)) return up;
        return static_cast<QWidget*>(nullptr);
    };
    auto telemetry = loaded<TelemetryPage>();
    auto tunnel = loaded<TunnelPage>();
    struct Case {
        const char* name;
        QWidget* page;
        const char* path;
        QString title;
        QString noteName;
        QWidget* topCard;  // where the note stood before, out of sight of the button
        std::function<bool()> busy;
        std::function<QString()> note;
        std::function<bool()> carriedOut;  // as the status read again shows
        const char* statusPath;
    };
    const Case cases[] = {
        {"telemetry disable", telemetry.get(), "/api/app/telemetry/disable", QStringLiteral("Disable"),
         QStringLiteral("qv.telemetry.note"), telemetry->receiverToggle(), [&] { return telemetry->busy(); },
         [&] { return telemetry->note(); },
         [&] { return !(*telemetry->status()->vins)[0].config->data->present.value_or(false); },
         "/api/app/telemetry/status"},
        {"tunnel restart", tunnel.get(), "/api/tunnel/restart", QStringLiteral("Restart"),
         QStringLiteral("qv.tunnel.note"), tunnel->stateBadge(), [&] { return tunnel->busy(); },
         [&] { return tunnel->note(); }, [&] { return tunnel->logText().contains(QStringLiteral("Tunnel restarted")); },
         "/api/tunnel/status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.carriedOut());
        server_.clearRequests();
        server_.fault(Json{{"path", c.path}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
        auto* pressed = button(*c.page, c.title);
        ASSERT_TRUE(pressed);
        pressed->click();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo(c.path).empty(); }, 5000));
        ASSERT_TRUE(qv::test::waitUntil([&] { return !c.busy(); }, 10000));
        EXPECT_EQ(c.note(), QString::fromUtf8(kOutcomeUnknownText));
        QWidget* note = visibleNamed(*c.page, c.noteName);
        QWidget* control = button(*c.page, c.title);
        ASSERT_TRUE(note && control);
        const QWidget* shared = commonAncestor(note, control);
        ASSERT_TRUE(shared);
        EXPECT_FALSE(shared->isAncestorOf(c.topCard)) << "the note stands away from its button";
        EXPECT_FALSE(c.carriedOut());

        // The server wakes and does it; its next answer (to anything) brings the
        // status again.
        server_.releaseStalls();
        const auto reads = requestsTo(c.statusPath).size();
        model_->reloadSummary();
        ASSERT_TRUE(
            qv::test::waitUntil([&] { return requestsTo(c.statusPath).size() > reads && c.carriedOut(); }, 10000));
        EXPECT_TRUE(c.note().isEmpty()) << c.note().toStdString();
        EXPECT_FALSE(visibleNamed(*c.page, c.noteName));
    }
}

// A reload that got no answer leaves its line over what the page showed; the
// server's next answer (to anything) has the page read again, and the line goes.
TEST_F(OperationsPagesTest, ALineThatTheServerGaveNoAnswerGoesOnceItAnswers) {
    using namespace std::chrono_literals;
    const qv::test::ShortRequestTimeout shortTimeout(1000ms);
    auto telemetry = loaded<TelemetryPage>();
    auto tunnel = loaded<TunnelPage>();
    auto usage = loaded<UsagePage>();
    struct Case {
        const char* name;
        AdminPageFrame* page;
        const char* path;
    };
    const Case cases[] = {
        {"telemetry", telemetry.get(), "/api/app/telemetry/status"},
        {"tunnel", tunnel.get(), "/api/tunnel/status"},
        {"usage", usage.get(), "/api/admin/usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.fault(Json{{"path", c.path}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
        reload(*c.page);
        EXPECT_FALSE(c.page->errorLine().isEmpty());
        server_.releaseStalls();
        model_->reloadSummary();
        EXPECT_TRUE(qv::test::waitUntil([&] { return c.page->errorLine().isEmpty(); }, 5000))
            << c.page->errorLine().toStdString();
    }
}

// Back while an action runs: its request still reaches the server, and how
// it ended shows as a notice where the member is now.
TEST_F(OperationsPagesTest, AnActionOutlivesItsPageAndSaysHowItEnded) {
    std::vector<Notice> notices;
    QObject::connect(model_.get(), &AppModel::noticePosted, model_.get(),
                     [&](const Notice& notice) { notices.push_back(notice); });
    struct Case {
        const char* name;
        const char* path;
        int status;  // 0: the server takes the action
        std::function<void(PageContext&)> action;
        Notice::Kind kind;
        std::string text;
        std::string detail;
    };
    const Case cases[] = {
        {"receiver switch", "/api/app/telemetry/receiver", 0,
         [](PageContext& context) { TelemetryPage(context).setReceiver(false); }, Notice::Kind::info,
         "Receiver stopped", ""},
        {"host save refused", "/api/app/telemetry/receiver", 503,
         [](PageContext& context) {
             TelemetryPage page(context);
             page.hostnameField()->setText(QStringLiteral("stream.example.org"));
             page.saveHostname();
         },
         Notice::Kind::failure, "Couldn\u2019t save the streaming hostname.", "Server is restarting"},
        // Told on another page, a car's outcome names the car.
        {"enable refused", "/api/app/telemetry/enable", 0,
         [this](PageContext&) { loaded<TelemetryPage>()->enableStreaming(kComet); }, Notice::Kind::failure,
         "Couldn\u2019t enable streaming for Comet.",
         "The virtual key isn\u2019t on this car yet \u2014 pair it first, then try again."},
        {"enable", "/api/app/telemetry/enable", 0,
         [this](PageContext&) { loaded<TelemetryPage>()->enableStreaming(kNova); }, Notice::Kind::info,
         "Streaming config sent to Nova \u2014 it adopts it when it next phones home", ""},
        {"disable", "/api/app/telemetry/disable", 0,
         [this](PageContext&) { loaded<TelemetryPage>()->disableStreaming(kNova); }, Notice::Kind::info,
         "Streaming disabled for Nova", ""},
        {"check with Tesla", "/api/app/telemetry/status", 0,
         [](PageContext& context) { TelemetryPage(context).checkWithTesla(); }, Notice::Kind::info,
         "Checked with Tesla", ""},
        {"tunnel restart", "/api/tunnel/restart", 0, [](PageContext& context) { TunnelPage(context).restart(); },
         Notice::Kind::info, "The tunnel has restarted.", ""},
        {"tunnel stop refused", "/api/tunnel/stop", 503, [](PageContext& context) { TunnelPage(context).stop(); },
         Notice::Kind::failure, "Couldn\u2019t stop the tunnel.", "Server is restarting"},
        {"tunnel create", "/api/tunnel/setup", 0,
         [](PageContext& context) {
             TunnelPage page(context);
             page.hostnameField()->setText(QStringLiteral("home.example.com"));
             page.create();
         },
         Notice::Kind::info, "The tunnel is created.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        server_.clearRequests();
        server_.clearFaults();
        if (c.status)
            failNext(c.path);
        else  // the answer comes after the page has gone
            server_.fault(Json{{"path", c.path}, {"mode", "stall"}, {"ms", 300}, {"count", 1}});
        c.action(*context_);  // the page is gone as soon as the action started
        ASSERT_TRUE(qv::test::waitUntil([&] { return !notices.empty(); }, 5000));
        EXPECT_EQ(requestsTo(c.path).size(), 1u);
        EXPECT_EQ(notices.front().kind, c.kind);
        EXPECT_EQ(notices.front().text, c.text);
        EXPECT_EQ(notices.front().detail, c.detail);
        // Each waits for its own action only.
        ASSERT_TRUE(qv::test::waitUntil([&] { return model_->actions().isIdle(); }, 5000));
    }
}

// A page opened again while the earlier visit's action runs stays locked
// until it ended, then reads what the action changed.
TEST_F(OperationsPagesTest, APageOpenedDuringAnEarlierVisitsActionWaitsAndReadsAgain) {
    server_.fault(Json{{"path", "/api/tunnel/stop"}, {"mode", "stall"}, {"ms", 1000}, {"count", 1}});
    TunnelPage(*context_).stop();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/tunnel/stop").empty(); }, 5000));
    TunnelPage again(*context_);
    reload(again);  // read while the stop still waits for its answer
    ASSERT_TRUE(qv::test::waitUntil([&] { return !again.busy(); }, 5000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return again.stateBadge()->text() == "Stopped"; }, 5000));
}

// Retry while the server still refuses the request: the press shows that it
// tries until that run settled, then the failure again with its time.
TEST_F(OperationsPagesTest, RetryShowsItTriesAndWhenTheFailureCameBack) {
    server_.fault(Json{{"path", "/api/tunnel/status"}, {"mode", "status"}, {"status", 503}, {"count", 2}});
    auto page = loaded<TunnelPage>();
    auto* slot = page->stateSlot();
    ASSERT_EQ(slot->state(), design::PageStateSlot::State::failed);
    EXPECT_TRUE(slot->triedLine().startsWith(QStringLiteral("Last tried at "))) << slot->triedLine().toStdString();
    server_.clearRequests();
    slot->retryButton()->click();
    EXPECT_TRUE(slot->retrying());
    EXPECT_EQ(slot->retryButton()->text(), QStringLiteral("Retrying\u2026"));
    EXPECT_FALSE(slot->retryButton()->isEnabled());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !slot->retrying(); }, 5000));
    EXPECT_EQ(requestsTo("/api/tunnel/status").size(), 1u);
    EXPECT_EQ(slot->state(), design::PageStateSlot::State::failed);
    EXPECT_EQ(slot->retryButton()->text(), QStringLiteral("Retry"));
    EXPECT_FALSE(slot->triedLine().isEmpty());
    // Once the server answers, the page comes.
    slot->retryButton()->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return slot->state() == design::PageStateSlot::State::content; }, 5000));
    EXPECT_TRUE(slot->triedLine().isEmpty());
}

TEST_F(OperationsPagesTest, SystemLogAsksForTheServerKindsAndKeepsEventsOnAFailedRefresh) {
    auto page = loaded<SystemLogPage>();
    ASSERT_EQ(queries("/api/app/events").size(), 1u);
    EXPECT_EQ(queries("/api/app/events")[0], "limit=150&kinds=app,connectivity,error");
    ASSERT_FALSE(page->events().empty());
    for (const auto& event : page->events())
        EXPECT_TRUE(event.kind == "app" || event.kind == "connectivity" || event.kind == "error");
    const auto shown = page->events().size();
    failNext("/api/app/events");
    reload(*page);
    EXPECT_EQ(page->events().size(), shown);
    EXPECT_EQ(page->errorLine(), "Could not load the system log: Server is restarting");
}

TEST_F(OperationsPagesTest, SystemLogSeverityDots) {
    EXPECT_EQ(pages::eventSeverityTone("critical"), design::QVTone::Critical);
    EXPECT_EQ(pages::eventSeverityTone("warning"), design::QVTone::Warning);
    EXPECT_EQ(pages::eventSeverityTone("Critical"), design::QVTone::Info);
    EXPECT_EQ(pages::eventSeverityTone(std::nullopt), design::QVTone::Info);
}

TEST_F(OperationsPagesTest, UsageKeepsTheReportOnAFailedRefresh) {
    auto page = loaded<UsagePage>();
    ASSERT_TRUE(page->usage());
    EXPECT_EQ(page->usage()->month, "2026-12");
    EXPECT_FALSE(page->findChildren<QWidget*>(QStringLiteral("qv.usage.account")).isEmpty());
    failNext("/api/admin/usage");
    reload(*page);
    EXPECT_TRUE(page->usage());
    EXPECT_EQ(page->errorLine(), "Could not load usage: Server is restarting");
}

TEST_F(OperationsPagesTest, UsageLeadsToTheAccessLog) {
    auto page = loaded<UsagePage>();
    auto* link = page->findChild<QAbstractButton*>(QStringLiteral("qv.usage.accessLog"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QStringLiteral("Access log"));
    link->click();
    EXPECT_EQ(doors_.log, std::vector<QString>{QStringLiteral("open accesslog")});
}

TEST_F(OperationsPagesTest, MembersWhoAreNotAdministratorsSeeAdminsOnlyAndAskNothing) {
    model_->modifySummary([](std::optional<Summary>& summary) { summary->settings->is_admin = false; });
    server_.clearRequests();
    UsagePage usage(*context_);
    TunnelPage tunnel(*context_);
    expectAdminsOnlyAndNothingAsked(usage, tunnel);
    // The car list saying otherwise brings the page.
    model_->modifySummary([](std::optional<Summary>& summary) { summary->settings->is_admin = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return usage.usage().has_value(); }, 5000));
    EXPECT_EQ(usage.stateSlot()->state(), design::PageStateSlot::State::content);
}

// The local server's member without administrator rights: the car list says
// so, the administrator's pages ask nothing, and the server refuses its calls.
TEST_F(OperationsPagesTest, TheLocalServersPlainMemberSeesAdminsOnly) {
    ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), "member@quorvel.test", "quorvel-member"));
    refreshAndWait();
    EXPECT_FALSE(model_->isAdmin());
    server_.clearRequests();
    UsagePage usage(*context_);
    TunnelPage tunnel(*context_);
    expectAdminsOnlyAndNothingAsked(usage, tunnel);
    try {
        fetchUsage(API::main());
        ADD_FAILURE() << "the server let a member without rights read the usage";
    } catch (const APIError& refused) {
        EXPECT_EQ(refused.status(), 403);
    }
    // The administrator is still one.
    signIn();
    refreshAndWait();
    EXPECT_TRUE(model_->isAdmin());
}

}  // namespace
}  // namespace qv::app::test
