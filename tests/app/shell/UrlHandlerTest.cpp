#include <gtest/gtest.h>

#include <QLoggingCategory>

#include "app/model/ModelFixture.h"
#include "app/shell/UrlHandler.h"
#include "app/support/EventLoop.h"
#include "core/model/Car.h"

namespace qv::app::shell {
namespace {

using app::test::kComet;
using app::test::kNova;

class UrlHandlerTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        refreshAndWait();
        ASSERT_EQ(model_->vehicles().size(), 2u);
        handler_ = std::make_unique<UrlHandler>(*model_, router_);
        handler_->setOpenSendPanel([this](const SharedDestination& place) { opened_ = place; });
    }
    void TearDown() override {
        handler_.reset();
        ModelFixture::TearDown();
    }

    // Every case starts on the graphs page with the first car selected.
    void reset() {
        ASSERT_TRUE(model_->selectCar(kNova));
        router_.go(Dest::graphs);
        router_.setShowSearch(false);
        router_.requests().forget("controls", PageRequestKind::command);
        opened_.reset();
    }

    // Handles a car link with a command and waits for the catalogue's verdict.
    bool commandVerdict(const QString& url) {
        bool prepared = false, decided = false;
        QObject context;
        QObject::connect(handler_.get(), &UrlHandler::commandPrepared, &context, [&] { prepared = decided = true; });
        QObject::connect(handler_.get(), &UrlHandler::commandRefused, &context, [&] { decided = true; });
        handler_->handle(url);
        EXPECT_TRUE(qv::test::waitUntil([&] { return decided; }, 3000)) << url.toStdString();
        return prepared;
    }

    bool commandWasSent() const {
        for (const auto& path : paths())
            if (path.starts_with("POST /api/app/command/")) return true;
        return false;
    }

    // The command standing for the controls page, if any.
    std::optional<PageRequest> pendingCommand() const {
        return router_.requests().standing("controls", PageRequestKind::command);
    }

    Router router_;
    std::unique_ptr<UrlHandler> handler_;
    std::optional<SharedDestination> opened_;
};

// Links that act at once: where they lead, which car they select.
TEST_F(UrlHandlerTest, LinksLeadToPagesCarsAndPlaces) {
    const std::string comet = kComet;
    struct Case {
        const char* url;
        Dest dest;
        std::string vin;
        const char* why;
    };
    const std::string nova = kNova;
    const Case cases[] = {
        {"quorvel://car/7SAYGDEE9PF000002", Dest::graphs, comet, "a car alone keeps the page"},
        {"quorvel://car/7SAYGDEE9PF000002?page=map", Dest::map, comet, "page by id"},
        {"quorvel://car/7SAYGDEE9PF000002?page=charging", Dest::dashboard, comet, "a widget's charging tap"},
        {"quorvel://car/7SAYGDEE9PF000002?page=charges", Dest::charges, comet, "the charges page by its id"},
        {"quorvel://car/7SAYGDEE9PF000002?page=activity", Dest::drives, comet, "an alias of drives"},
        {"quorvel://car/7SAYGDEE9PF000002?page=Charges", Dest::graphs, comet, "page values compare with case"},
        {"quorvel://car/7SAYGDEE9PF000002?page=nowhere&page=map", Dest::graphs, comet, "only the first item counts"},
        {"quorvel://car/7SAYGDEE9PF000002?command=&page=map", Dest::map, comet, "an empty command is absent"},
        {"quorvel://car", Dest::graphs, nova, "no VIN: the router, which ignores it"},
        {"quorvel://car/", Dest::graphs, nova, "the root alone is no VIN"},
        {"quorvel://car/NOT-A-VIN?page=map", Dest::graphs, nova, "not a VIN: nothing at all"},
        {"quorvel://car/1HGCM82633A004352?page=map", Dest::graphs, nova, "a VIN of another account: nothing at all"},
        {"quorvel://car/7sayGDEE9PF000002?page=map", Dest::graphs, nova, "VINs are upper case"},
        {"quorvel://Car/7SAYGDEE9PF000002?page=map", Dest::graphs, nova, "hosts compare with case"},
        {"quorvel://go/alerts", Dest::alerts, nova, "a page link"},
        {"quorvel://go/Alerts", Dest::graphs, nova, "page ids compare with case"},
        {"https://go/map", Dest::map, nova, "the router does not look at the scheme"},
        {"quorvel://field/BatteryLevel", Dest::data, nova, "a field opens the data page"},
        {"quorvel://elsewhere/map", Dest::graphs, nova, "an unknown host changes nothing"},
        {"not a link", Dest::graphs, nova, "nor does text"},
    };
    for (const Case& c : cases) {
        reset();
        handler_->handle(QString::fromUtf8(c.url));
        EXPECT_EQ(router_.dest(), c.dest) << c.url << " — " << c.why;
        EXPECT_EQ(model_->selectedVIN(), c.vin) << c.url << " — " << c.why;
        EXPECT_FALSE(pendingCommand()) << c.url;
        EXPECT_FALSE(opened_) << c.url;
    }
}

TEST_F(UrlHandlerTest, SearchAndFieldLinksHandTheirRequestToThePages) {
    reset();
    handler_->handle("quorvel://search");
    EXPECT_TRUE(router_.showSearch());
    int handed = 0;
    QObject context;
    QObject::connect(&router_.requests(), &PageRequests::sent, &context, [&] { ++handed; });
    handler_->handle("quorvel://field/BatteryLevel");
    handler_->handle("quorvel://field/BatteryLevel");
    EXPECT_EQ(router_.requests().standing("data", PageRequestKind::query), PageRequest::query("BatteryLevel"));
    EXPECT_EQ(handed, 2);  // the page seeds again even when the text is unchanged
}

TEST_F(UrlHandlerTest, NavigateLinksOpenTheSendPanel) {
    reset();
    handler_->handle("QUORVEL://navigate?destination=Main%20Street%201%2C%20Springfield");
    ASSERT_TRUE(opened_);
    EXPECT_EQ(opened_->value, "Main Street 1, Springfield");
    EXPECT_EQ(router_.dest(), Dest::graphs);

    for (const char* url :
         {"quorvel://Navigate?destination=Main", "quorvel://navigate", "quorvel://navigate?destination="}) {
        reset();
        handler_->handle(QString::fromUtf8(url));
        EXPECT_FALSE(opened_) << url;
        EXPECT_EQ(router_.dest(), Dest::graphs) << url;
    }
}

// A command by link is only prepared for the controls page (which asks the
// member), and only when the server's catalogue lists it.
TEST_F(UrlHandlerTest, CommandsArePreparedOnlyWhenTheCatalogueListsThem) {
    reset();
    ASSERT_TRUE(commandVerdict("quorvel://car/7SAYGDEE9PF000002?command=door_lock&page=map"));
    EXPECT_EQ(router_.dest(), Dest::controls);
    EXPECT_EQ(model_->selectedVIN(), std::string(kComet));
    EXPECT_EQ(pendingCommand(), PageRequest::command("door_lock", std::nullopt));

    reset();
    ASSERT_TRUE(commandVerdict("quorvel://car/7SAYGDEE9PF000002?command=set_charge_limit&argument=80"));
    EXPECT_EQ(pendingCommand(), PageRequest::command("set_charge_limit", QStringLiteral("80")));

    reset();
    ASSERT_TRUE(commandVerdict("quorvel://car/7SAYGDEE9PF000002?command=set_charge_limit&argument="));
    ASSERT_TRUE(pendingCommand());
    EXPECT_FALSE(pendingCommand()->argument);  // an empty argument is none, not ""

    for (const char* url : {"quorvel://car/7SAYGDEE9PF000002?command=remote_boombox",  // not in the catalogue
                            "quorvel://car/7SAYGDEE9PF000002?command=..%2Fadmin"}) {   // not a command name
        reset();
        EXPECT_FALSE(commandVerdict(QString::fromUtf8(url))) << url;
        EXPECT_FALSE(pendingCommand()) << url;
        EXPECT_EQ(router_.dest(), Dest::graphs) << url;
    }

    // A link for a car of another account prepares nothing for the selected one.
    reset();
    handler_->handle("quorvel://car/1HGCM82633A004352?command=door_lock");
    qv::test::settle(150);
    EXPECT_FALSE(pendingCommand());

    EXPECT_FALSE(commandWasSent());
}

TEST_F(UrlHandlerTest, ACommandIsDroppedWhenTheCatalogueFailsOrTheCarChanged) {
    reset();
    answer("/api/app/commands", R"({"error":"boom"})", 500);
    EXPECT_FALSE(commandVerdict("quorvel://car/7SAYGDEE9PF000002?command=door_lock"));
    EXPECT_FALSE(pendingCommand());
    server_.clearFaults();

    // The member picks another car while the catalogue loads.
    reset();
    bool decided = false, prepared = false;
    QObject context;
    QObject::connect(handler_.get(), &UrlHandler::commandRefused, &context, [&] { decided = true; });
    QObject::connect(handler_.get(), &UrlHandler::commandPrepared, &context, [&] { decided = prepared = true; });
    handler_->setCatalogueFetch([] {
        QThread::msleep(100);
        return std::vector<CommandSpec>{
            CommandSpec{.name = "door_lock", .label = {}, .group = {}, .confirm = {}, .scope = {}, .args = {}}};
    });
    handler_->handle("quorvel://car/7SAYGDEE9PF000002?command=door_lock");
    ASSERT_TRUE(model_->selectCar(kNova));
    ASSERT_TRUE(qv::test::waitUntil([&] { return decided; }));
    EXPECT_FALSE(prepared);
    EXPECT_FALSE(pendingCommand());
    EXPECT_FALSE(commandWasSent());
}

// The log never holds a link's text (it is outside input), and the member
// hears of a link that opened nothing where they look.
TEST_F(UrlHandlerTest, IgnoredLinksSayWhyOnScreenAndKeepTheirTextOutOfTheLog) {
    static QStringList logged;
    logged.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("quorvel.links.info=true"));
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QLatin1String(context.category) == QLatin1String("quorvel.links")) logged << text;
        });
    std::vector<Notice> notices;
    QObject context;
    QObject::connect(model_.get(), &AppModel::noticePosted, &context,
                     [&](const Notice& notice) { notices.push_back(notice); });

    struct Case {
        const char* url;
        bool noticed;
    };
    const Case cases[] = {
        {"quorvel://go/storage", true},
        {"quorvel://elsewhere/secret-text", true},
        {"quorvel://car/NOT-A-VIN?page=map", true},
        {"quorvel://car/7SAYGDEE9PF000002?page=secret-page", true},
        {"quorvel://navigate?destination=%1B%07", true},  // nothing but control characters
        {"quorvel://go/alerts", false},
    };
    for (const Case& c : cases) {
        reset();
        notices.clear();
        handler_->handle(QString::fromUtf8(c.url));
        EXPECT_EQ(notices.size(), c.noticed ? 1u : 0u) << c.url;
        if (!notices.empty()) {
            EXPECT_EQ(notices.front().text, "Nothing opens that link.") << c.url;
        }
    }
    reset();
    EXPECT_FALSE(commandVerdict("quorvel://car/7SAYGDEE9PF000002?command=remote_secret_boombox"));

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_FALSE(logged.isEmpty());
    for (const QString& line : logged) {
        EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("storage"))) << line.toStdString();
    }
}

TEST_F(UrlHandlerTest, ANavigateLinksPlaceReachesThePanelAsOneLine) {
    reset();
    handler_->handle("quorvel://navigate?destination=Main%20St%0D%0A1%1B%5B31m%00Springfield");
    ASSERT_TRUE(opened_);
    EXPECT_EQ(opened_->value, "Main St 1[31mSpringfield");
}

TEST(UrlHandlerPages, PageValuesOfCarLinks) {
    EXPECT_EQ(UrlHandler::pageForQuery("now"), Dest::dashboard);
    EXPECT_EQ(UrlHandler::pageForQuery("home"), Dest::dashboard);
    EXPECT_EQ(UrlHandler::pageForQuery("battery"), Dest::dashboard);
    EXPECT_EQ(UrlHandler::pageForQuery("drive"), Dest::drives);
    EXPECT_EQ(UrlHandler::pageForQuery("driving"), Dest::drives);
    EXPECT_EQ(UrlHandler::pageForQuery("diagnosis"), Dest::diagnosis);
    EXPECT_FALSE(UrlHandler::pageForQuery(""));
    EXPECT_FALSE(UrlHandler::pageForQuery("Map"));
}

}  // namespace
}  // namespace qv::app::shell
