// The notifier on a private session bus, against the test's own notification
// service: what a notification carries, replacement, the member's actions and
// closing.

#include <gtest/gtest.h>

#include <QFile>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "NotificationServer.h"
#include "app/services/notify/BusNotifier.h"
#include "app/support/EventLoop.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace {

using namespace notify;

class BusNotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus_ = std::make_unique<PrivateBus>();
        if (!bus_->up()) GTEST_SKIP() << "no private session bus: " << bus_->why().toStdString();
        notifier_ = std::make_unique<BusNotifier>(bus_->client());
    }
    void TearDown() override {
        notifier_.reset();
        bus_.reset();
    }

    NotificationRequest carAlert(const std::string& identifier) {
        NotificationRequest request;
        request.identifier = identifier;
        request.summary = QStringLiteral("Nova & Co: <b>unlocked</b>");
        request.body = QStringLiteral("Front door < 2 min");
        request.urgency = Urgency::critical;
        request.carActions = true;
        request.vin = "5YJ3E7EB2NF000001";
        request.eventId = 12;
        request.silent = true;
        return request;
    }

    qv::test::TestHome home_;
    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<BusNotifier> notifier_;
};

TEST_F(BusNotifierTest, ANotificationCarriesItsActionsHintsAndEscapedText) {
    EXPECT_EQ(notifier_->permission(), NotificationPermission::granted);
    auto request = carAlert("event-12");
    request.imagePath = QStringLiteral("/private/alert art.png");
    const PostResult result = notifier_->post(request);
    ASSERT_TRUE(result.shown()) << result.error.toStdString();

    const auto received = bus_->service().received();
    ASSERT_EQ(received.size(), 1u);
    const auto& shown = received[0];
    // The service reads markup: the car's name stays text.
    EXPECT_EQ(shown.summary, QStringLiteral("Nova &amp; Co: &lt;b&gt;unlocked&lt;/b&gt;"));
    EXPECT_EQ(shown.body, QStringLiteral("Front door &lt; 2 min"));
    EXPECT_EQ(shown.actions,
              (QStringList{"default", "Open", "qv.snooze3h", "Snooze 3 h", "qv.muteTomorrow", "Mute until tomorrow"}));
    EXPECT_EQ(shown.hints.value("urgency").toInt(), 2);
    EXPECT_EQ(shown.hints.value("image-path").toString(), QStringLiteral("file:///private/alert%20art.png"));
    EXPECT_EQ(shown.hints.value("desktop-entry").toString(), QStringLiteral("com.quorvel.app"));
    EXPECT_TRUE(shown.hints.value("suppress-sound").toBool());

    auto plain = carAlert("test-1");
    plain.carActions = false;
    ASSERT_TRUE(notifier_->post(plain).shown());
    EXPECT_EQ(bus_->service().received().back().actions, (QStringList{"default", "Open"}));
}

// Posts come from several workers at once; the first ones learn together
// whether the service reads markup, and every text stays text.
TEST_F(BusNotifierTest, PostsFromManyThreadsAtOnceAllArriveEscaped) {
    std::vector<std::thread> posting;
    std::atomic<int> shown = 0;
    for (int i = 0; i < 8; ++i)
        posting.emplace_back([&, i] {
            if (notifier_->post(carAlert("event-" + std::to_string(100 + i))).shown()) ++shown;
        });
    for (auto& thread : posting) thread.join();
    EXPECT_EQ(shown, 8);
    const auto received = bus_->service().received();
    ASSERT_EQ(received.size(), 8u);
    for (const auto& one : received) EXPECT_EQ(one.body, QStringLiteral("Front door &lt; 2 min"));
}

TEST_F(BusNotifierTest, TheSameIdentifierReplacesWhatIsShown) {
    const auto first = notifier_->post(carAlert("doors-X-1"));
    const auto again = notifier_->post(carAlert("doors-X-1"));
    const auto other = notifier_->post(carAlert("event-13"));
    const auto received = bus_->service().received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].replaces, 0u);
    EXPECT_EQ(received[1].replaces, first.id);
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(received[2].replaces, 0u);
    EXPECT_NE(other.id, first.id);
    EXPECT_EQ(notifier_->openNotifications().size(), 2u);
}

TEST_F(BusNotifierTest, ActionsReachTheHandlerAndClosingTakesThePictureAlong) {
    const QString picture = QString::fromStdString((home_.root() / "art.png").string());
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
    }
    auto request = carAlert("event-12");
    request.imagePath = picture;
    const auto shown = notifier_->post(request);
    ASSERT_TRUE(shown.shown());

    std::vector<std::pair<std::string, QString>> answers;
    notifier_->setActionHandler([&](const OpenNotification& open, const QString& action) {
        answers.emplace_back(open.identifier + " " + open.vin.value_or("-"), action);
    });
    bus_->invokeAction(shown.id, QStringLiteral("qv.snooze3h"));
    bus_->invokeAction(shown.id + 100, QStringLiteral("default"));  // another program's
    ASSERT_TRUE(qv::test::waitUntil([&] { return !answers.empty(); }));
    qv::test::settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, "event-12 5YJ3E7EB2NF000001");
    EXPECT_EQ(answers[0].second, QStringLiteral("qv.snooze3h"));

    bus_->closedByMember(shown.id);
    ASSERT_TRUE(qv::test::waitUntil([&] { return notifier_->openNotifications().empty(); }));
    EXPECT_FALSE(QFile::exists(picture));

    // Closing from our side asks the service.
    const auto next = notifier_->post(carAlert("event-14"));
    notifier_->close("event-14");
    EXPECT_EQ(bus_->service().closed(), (std::vector<uint>{next.id}));
    ASSERT_TRUE(qv::test::waitUntil([&] { return notifier_->openNotifications().empty(); }));
}

TEST_F(BusNotifierTest, WithoutAServiceNothingIsShownAndTheReasonIsGiven) {
    notifier_.reset();
    ASSERT_TRUE(bus_->serviceLeaves()) << "the bus still names the service";
    BusNotifier alone(bus_->client());
    EXPECT_EQ(alone.permission(), NotificationPermission::notDetermined);
    const auto result = alone.post(carAlert("event-1"));
    EXPECT_FALSE(result.shown());
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(alone.openNotifications().empty());
}

}  // namespace
}  // namespace qv::app::test
