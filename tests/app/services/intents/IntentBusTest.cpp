// The intents on a private session bus, started by the test: a caller on one
// connection asks the service on another and reads the sentence and the card;
// a command that asks first is refused when the member says no; the car list
// signal fires only when the signature changes.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>
#include <QScopeGuard>
#include <QThreadPool>
#include <memory>

#include "app/model/AppModel.h"
#include "app/services/intents/IntentBus.h"
#include "app/services/intents/IntentLoader.h"
#include "app/services/intents/IntentReadings.h"
#include "app/support/EventLoop.h"
#include "core/http/HttpTransport.h"
#include "core/json/Json.h"
#include "core/net/API.h"
#include "core/net/CarCalls.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv::app::intents {
namespace intent_bus_test {

// A dbus-daemon of the test's own; empty address when it could not start.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted(3000)) return;
        qv::test::waitUntil([&] { return daemon_.canReadLine(); }, 5000);
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(QStringLiteral("intents-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("intents-caller"));
        daemon_.kill();
        daemon_.waitForFinished(3000);
    }
    const QString& address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

class IntentBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (bus_.address().isEmpty()) GTEST_SKIP() << "no dbus-daemon could be started";
        Store::setServerURL(server_.url());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        ASSERT_TRUE(
            service_.registerOn(QDBusConnection::connectToBus(bus_.address(), QStringLiteral("intents-service"))));
    }
    void TearDown() override { closePooledConnections(); }

    // Calls `method` as another program would, on the connection `from`.
    QDBusPendingCall send(const QString& method, const QList<QVariant>& arguments,
                          const QString& from = QStringLiteral("intents-caller")) {
        QDBusConnection caller = QDBusConnection::connectToBus(bus_.address(), from);
        QDBusMessage message = QDBusMessage::createMethodCall(kBusName, kBusPath, kBusInterface, method);
        message.setArguments(arguments);
        return caller.asyncCall(message, 20000);
    }
    static QDBusMessage replyOf(const QDBusPendingCall& pending) {
        QDBusPendingCallWatcher watcher(pending);
        EXPECT_TRUE(qv::test::waitUntil([&] { return watcher.isFinished(); }, 20000));
        return watcher.reply();
    }
    // Calls `method` and waits for the reply.
    QDBusMessage call(const QString& method, const QList<QVariant>& arguments) {
        return replyOf(send(method, arguments));
    }

    // The questions the window was asked, held open until the test answers.
    struct Asked {
        std::string question;
        std::function<void(bool)> answer;
        bool withdrawn = false;
    };
    void holdQuestions() {
        service_.setAsker([this](const Confirmation& confirmation, std::function<void(bool)> answer) {
            asked_.push_back(std::make_shared<Asked>(Asked{confirmation.question, std::move(answer)}));
            return [held = asked_.back()] { held->withdrawn = true; };
        });
    }
    std::vector<std::shared_ptr<Asked>> asked_;

    qv::test::TestHome home_;
    qv::test::DevServer server_;
    PrivateBus bus_;
    IntentBus service_;
};

TEST_F(IntentBusTest, AStatusAnswerAndACommandRoundTrip) {
    const QDBusMessage status = call(QStringLiteral("CarStatus"), {QStringLiteral("Nova")});
    ASSERT_EQ(status.type(), QDBusMessage::ReplyMessage) << status.errorMessage().toStdString();
    ASSERT_EQ(status.arguments().size(), 2);
    // The local server dates the sample reading from its own start: fresh,
    // the sentence says the reading without its age.
    EXPECT_TRUE(status.arguments()[0].toString().startsWith(QStringLiteral("Nova is at 78 percent")))
        << status.arguments()[0].toString().toStdString();
    const Json card = Json::parse(status.arguments()[1].toString().toStdString());
    EXPECT_EQ(card["title"], "Nova");
    EXPECT_EQ(card["symbol"], "car.fill");

    // The location hands on its map link, as the command line prints it.
    const QDBusMessage where = call(QStringLiteral("CarLocation"), {QStringLiteral("Nova")});
    ASSERT_EQ(where.type(), QDBusMessage::ReplyMessage) << where.errorMessage().toStdString();
    ASSERT_EQ(where.arguments().size(), 3);
    const IntentCar nova = loadIntentCar(CarEntity{"Nova", "Nova"}, true);
    const auto link = locationAnswer(nova).url;
    ASSERT_TRUE(link.has_value()) << "the sample car has a position";
    EXPECT_EQ(where.arguments()[2].toString().toStdString(), *link);

    const QDBusMessage lock = call(QStringLiteral("LockCar"), {QStringLiteral("nova")});
    ASSERT_EQ(lock.type(), QDBusMessage::ReplyMessage) << lock.errorMessage().toStdString();
    EXPECT_EQ(lock.arguments().value(0).toString(), QStringLiteral("Nova was already locked."));

    const QDBusMessage unknown = call(QStringLiteral("LockCar"), {QStringLiteral("Blue")});
    EXPECT_EQ(unknown.errorName(), QString::fromUtf8(kBusFailed));
    EXPECT_EQ(unknown.errorMessage(), QStringLiteral("Blue isn't on your Quorvel account."));
}

// No car named on the bus: every intent takes the car the application
// shows, the first one until the member picks another.
TEST_F(IntentBusTest, AnEmptyCarMeansTheShownCarForEveryIntent) {
    AppModel app;
    app.setSummary(fetchSummary(API::main()));
    const auto said = [&](const QString& method) {
        const QDBusMessage reply = call(method, {QString()});
        return (reply.type() == QDBusMessage::ReplyMessage
                    ? reply.arguments().value(0).toString()
                    : reply.errorName() + QStringLiteral(": ") + reply.errorMessage())
            .toStdString();
    };
    EXPECT_TRUE(said(QStringLiteral("CarStatus")).starts_with("Nova ")) << said(QStringLiteral("CarStatus"));
    EXPECT_EQ(said(QStringLiteral("LockCar")), "Nova was already locked.");

    ASSERT_TRUE(app.selectCar("7SAYGDEE9PF000002"));
    EXPECT_TRUE(said(QStringLiteral("LockStatus")).starts_with("Comet ")) << said(QStringLiteral("LockStatus"));
    EXPECT_NE(said(QStringLiteral("LockCar")).find("Comet"), std::string::npos);

    // A bare temperature is read in the unit the sample account shows, and the answer says so.
    const QDBusMessage climate =
        call(QStringLiteral("Climate"), {QStringLiteral("Nova"), QStringLiteral("on"), QVariant(21.0)});
    ASSERT_EQ(climate.type(), QDBusMessage::ReplyMessage) << climate.errorMessage().toStdString();
    EXPECT_EQ(climate.arguments().value(0).toString(),
              QStringLiteral("Climate is on \u2014 Nova will be at 21 degrees Celsius soon."));
}

TEST_F(IntentBusTest, TheWindowAsksFirstAndANoSendsNothing) {
    std::string asked;
    service_.setAsker([&](const Confirmation& confirmation, std::function<void(bool)> answer) {
        asked = confirmation.question;
        answer(false);
        return IntentBus::Withdraw{};
    });
    server_.clearRequests();
    const QDBusMessage unlock = call(QStringLiteral("UnlockCar"), {QStringLiteral("Nova")});
    EXPECT_EQ(asked, "Unlock Nova?");
    EXPECT_EQ(unlock.errorName(), QString::fromUtf8(kBusDeclined));
    EXPECT_EQ(unlock.errorMessage(), QStringLiteral("Okay \u2014 Nova stays locked."));
    EXPECT_TRUE(server_.requestsTo("/api/app/command/5YJ3E7EB2NF000001/door_unlock").empty());

    service_.setAsker([](const Confirmation&, std::function<void(bool)> answer) {
        answer(true);
        return IntentBus::Withdraw{};
    });
    const QDBusMessage yes = call(QStringLiteral("Windows"), {QStringLiteral("Nova"), QStringLiteral("vent")});
    EXPECT_EQ(yes.arguments().value(0).toString(), QStringLiteral("Vented Nova's windows."));

    const QDBusMessage wrong = call(QStringLiteral("Windows"), {QStringLiteral("Nova"), QStringLiteral("open")});
    EXPECT_EQ(wrong.errorName(), QString::fromUtf8(kBusInvalid));
}

// Open questions hold no thread: with more of them than the pools have
// threads, other calls still answer, and each question is answered later,
// when the member answers.
TEST_F(IntentBusTest, OpenQuestionsHoldNoThread) {
    holdQuestions();
    server_.clearRequests();
    // One thread in Qt's own pool, as on a machine with one core.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const auto restore = qScopeGuard([&] { QThreadPool::globalInstance()->setMaxThreadCount(threads); });
    std::vector<QDBusPendingCall> unlocks;
    for (int i = 0; i < 3; ++i) unlocks.push_back(send(QStringLiteral("UnlockCar"), {QStringLiteral("Nova")}));
    const QDBusPendingCall vent = send(QStringLiteral("Windows"), {QStringLiteral("Nova"), QStringLiteral("vent")});
    ASSERT_TRUE(qv::test::waitUntil([&] { return service_.openQuestions() == 4; }, 20000)) << service_.openQuestions();

    const QDBusMessage status = call(QStringLiteral("CarStatus"), {QStringLiteral("Nova")});
    ASSERT_EQ(status.type(), QDBusMessage::ReplyMessage) << status.errorMessage().toStdString();
    EXPECT_EQ(service_.openQuestions(), 4);

    // The questions come in the order their cars were looked up: one unlock is answered yes.
    ASSERT_EQ(asked_.size(), 4u);
    bool saidYes = false;
    for (const auto& question : asked_) {
        const bool yes = !saidYes && question->question == "Unlock Nova?";
        saidYes = saidYes || yes;
        question->answer(yes);
        question->answer(!yes);  // a second answer changes nothing
    }
    QStringList said;
    for (const auto& unlock : unlocks) {
        const QDBusMessage reply = replyOf(unlock);
        said << (reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString()
                                                            : reply.errorMessage());
    }
    said.sort();
    EXPECT_EQ(said, (QStringList{QStringLiteral("Okay \u2014 Nova stays locked."),
                                 QStringLiteral("Okay \u2014 Nova stays locked."), QStringLiteral("Unlocked Nova.")}));
    EXPECT_EQ(replyOf(vent).errorMessage(), QStringLiteral("Okay \u2014 the windows stay as they are."));
    EXPECT_EQ(server_.requestsTo("/api/app/command/5YJ3E7EB2NF000001/door_unlock").size(), 1u);
    EXPECT_TRUE(server_.requestsTo("/api/app/command/5YJ3E7EB2NF000001/window_control").empty());
    EXPECT_EQ(service_.openQuestions(), 0);
}

// A question whose caller gave up is taken down, and a late yes sends nothing.
TEST_F(IntentBusTest, AQuestionWhoseCallerGaveUpIsDropped) {
    holdQuestions();
    server_.clearRequests();

    // The reply deadline passes: the caller, if it still listens, hears that nothing was sent.
    service_.setReplyDeadline(std::chrono::milliseconds(300));
    const QDBusMessage late = call(QStringLiteral("UnlockCar"), {QStringLiteral("Nova")});
    EXPECT_EQ(late.errorName(), QString::fromUtf8(kBusNoAnswer)) << late.errorMessage().toStdString();
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_TRUE(asked_[0]->withdrawn);
    asked_[0]->answer(true);

    // The caller leaves the bus while its question is open.
    service_.setReplyDeadline(kReplyDeadline);
    const QString leaver = QStringLiteral("intents-leaver");
    const QDBusPendingCall trunk =
        send(QStringLiteral("Trunk"), {QStringLiteral("Nova"), QStringLiteral("frunk")}, leaver);
    ASSERT_TRUE(qv::test::waitUntil([&] { return asked_.size() == 2; }, 20000));
    EXPECT_EQ(asked_[1]->question, "Open Nova's frunk?");
    QDBusConnection::disconnectFromBus(leaver);
    ASSERT_TRUE(qv::test::waitUntil([&] { return asked_[1]->withdrawn; }, 20000));
    EXPECT_EQ(service_.openQuestions(), 0);
    asked_[1]->answer(true);

    // Whatever a late answer did would have been sent by now: the lock goes after it.
    EXPECT_EQ(call(QStringLiteral("LockCar"), {QStringLiteral("Nova")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(server_.requestsTo("/api/app/command/5YJ3E7EB2NF000001/door_unlock").empty());
    EXPECT_TRUE(server_.requestsTo("/api/app/command/5YJ3E7EB2NF000001/actuate_trunk").empty());
}

// With no car list cached, `Cars` asks the server without holding the
// window: while the server sits on that request, another call is answered,
// and the list comes once the server answers.
TEST_F(IntentBusTest, CarsAskTheServerWithoutHoldingTheWindow) {
    server_.fault(
        Json{{"path", "/api/app/summary"}, {"method", "GET"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    server_.clearRequests();
    const QDBusPendingCall cars = send(QStringLiteral("Cars"), {});
    ASSERT_TRUE(qv::test::waitUntil([&] { return !server_.requestsTo("/api/app/summary").empty(); }, 20000));

    // Refused by the window's own thread, without the server.
    const QDBusMessage refused = call(QStringLiteral("Windows"), {QStringLiteral("Nova"), QStringLiteral("open")});
    EXPECT_EQ(refused.errorName(), QString::fromUtf8(kBusInvalid));
    EXPECT_FALSE(QDBusPendingCallWatcher(cars).isFinished()) << "the list came before the server answered";

    server_.releaseStalls();
    const QDBusMessage listed = replyOf(cars);
    ASSERT_EQ(listed.type(), QDBusMessage::ReplyMessage) << listed.errorMessage().toStdString();
    EXPECT_EQ(listed.arguments().value(0).toStringList(),
              (QStringList{QStringLiteral("5YJ3E7EB2NF000001"), QStringLiteral("Nova"),
                           QStringLiteral("7SAYGDEE9PF000002"), QStringLiteral("Comet")}));
}

TEST(IntentBusCars, CarsChangedOnlyWhenTheSignatureChanges) {
    IntentBus service;
    QStringList spy;
    QObject::connect(&service, &IntentBus::CarsChanged, [&](const QString& signature) { spy << signature; });
    Vehicle nova;
    nova.vin = "5YJ3E7EB2NF000001";
    nova.name.wrappedValue = "Nova";
    service.setCars({});
    EXPECT_EQ(spy.count(), 1) << "the first list counts, even an empty one";
    service.setCars({});
    EXPECT_EQ(spy.count(), 1);
    service.setCars({nova});
    service.setCars({nova});
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.last(), QStringLiteral("5YJ3E7EB2NF000001=Nova"));
    nova.name.wrappedValue = "Blue";
    service.setCars({nova});
    EXPECT_EQ(spy.count(), 3) << "a new name";
}

}  // namespace intent_bus_test
}  // namespace qv::app::intents
