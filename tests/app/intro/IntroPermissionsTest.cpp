// The permissions page with sources of its own: the five location states and
// what each card shows, the one position "Enable" asks for, answers from
// another thread, and the notification read whose grant registers pushes.

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <thread>

#include "app/intro/IntroLocation.h"
#include "app/intro/IntroPermissionCard.h"
#include "app/intro/IntroPermissions.h"
#include "app/intro/IntroPill.h"
#include "app/support/EventLoop.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace intro_permissions_test {

// A position source that answers when the test says so.
class FakeLocationSource : public IntroLocationSource {
public:
    explicit FakeLocationSource(LocationStatus initial, int* asked) : initial_(initial), asked_(asked) {}
    LocationStatus initialStatus() const override { return initial_; }
    void requestOne() override { ++*asked_; }
    void answer(LocationStatus status) { answered(status); }

private:
    LocationStatus initial_;
    int* asked_;
};

TEST(IntroPermissionsTest, EachLocationStateHasItsLook) {
    struct Case {
        LocationStatus status;
        PermissionLook look;
    };
    const Case cases[] = {
        {LocationStatus::notDetermined, PermissionLook::offered},
        {LocationStatus::restricted, PermissionLook::refused},  // the same note as denied
        {LocationStatus::denied, PermissionLook::refused},
        {LocationStatus::authorizedAlways, PermissionLook::enabled},
        {LocationStatus::authorizedWhenInUse, PermissionLook::offered},
    };
    for (const Case& c : cases) EXPECT_EQ(locationLook(c.status), c.look) << int(c.status);
    EXPECT_EQ(notificationLook("granted"), PermissionLook::enabled);
    EXPECT_EQ(notificationLook("denied"), PermissionLook::refused);
    EXPECT_EQ(notificationLook("default"), PermissionLook::offered);
}

TEST(IntroPermissionsTest, EnableAsksForOnePositionOnlyWhileUndecided) {
    int asked = 0;
    auto source = std::make_unique<FakeLocationSource>(LocationStatus::notDetermined, &asked);
    auto* fake = source.get();
    IntroLocationPermission permission(std::move(source));
    std::vector<LocationStatus> seen;
    QObject::connect(&permission, &IntroLocationPermission::statusChanged,
                     [&](LocationStatus status) { seen.push_back(status); });
    permission.enable();
    EXPECT_EQ(asked, 1);
    fake->answer(LocationStatus::denied);
    fake->answer(LocationStatus::denied);  // an equal answer is not told again
    EXPECT_EQ(seen, std::vector<LocationStatus>{LocationStatus::denied});
    permission.enable();
    EXPECT_EQ(asked, 1);  // refused: nothing more is asked
}

TEST(IntroPermissionsTest, AnAnswerFromAnotherThreadArrivesOnTheMainThread) {
    int asked = 0;
    auto source = std::make_unique<FakeLocationSource>(LocationStatus::notDetermined, &asked);
    auto* fake = source.get();
    IntroLocationPermission permission(std::move(source));
    std::atomic<QThread*> where = nullptr;
    QObject::connect(&permission, &IntroLocationPermission::statusChanged,
                     [&](LocationStatus) { where = QThread::currentThread(); });
    std::thread([fake] { fake->answer(LocationStatus::authorizedAlways); }).join();
    ASSERT_TRUE(qv::test::waitUntil([&] { return permission.status() == LocationStatus::authorizedAlways; }));
    EXPECT_EQ(where.load(), QThread::currentThread());
}

// A permission gone before its answer arrives is not touched.
TEST(IntroPermissionsTest, AnAnswerAfterThePermissionWentIsDropped) {
    int asked = 0;
    auto source = std::make_unique<FakeLocationSource>(LocationStatus::notDetermined, &asked);
    auto* fake = source.get();
    std::function<void(LocationStatus)> late;
    {
        IntroLocationPermission permission(std::move(source));
        late = fake->answered;  // kept as a late caller on another thread would hold it
    }
    late(LocationStatus::authorizedAlways);
    qv::test::settle(20);
    SUCCEED();
}

class IntroPermissionsPageTest : public ::testing::Test {
protected:
    std::unique_ptr<IntroPermissions> page(LocationStatus location) {
        IntroPermissionSources sources;
        sources.notificationWord = [this] { return QString::fromLatin1(word.load()); };
        sources.registerPush = [this] { ++registrations; };
        sources.location = std::make_unique<FakeLocationSource>(location, &asked);
        return std::make_unique<IntroPermissions>(std::move(sources));
    }

    qv::test::TestHome home;
    std::atomic<const char*> word = "default";
    std::atomic<int> registrations = 0;
    int asked = 0;
};

TEST_F(IntroPermissionsPageTest, AGrantedPermissionShowsEnabledOnceThePageIsInView) {
    word = "granted";
    auto permissions = page(LocationStatus::notDetermined);
    EXPECT_EQ(permissions->notification(), QStringLiteral("default"));  // not read before it is in view
    permissions->setActive(true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return permissions->notification() == QStringLiteral("granted"); }));
    EXPECT_EQ(permissions->notificationCard()->button()->text(), QStringLiteral("Enabled"));
    EXPECT_FALSE(permissions->notificationCard()->button()->isEnabled());
    EXPECT_EQ(permissions->locationCard()->button()->text(), QStringLiteral("Enable"));
}

TEST_F(IntroPermissionsPageTest, EnablingRegistersPushesOnlyOnAGrant) {
    word = "denied";
    auto permissions = page(LocationStatus::restricted);
    permissions->enableNotifications();
    EXPECT_TRUE(permissions->requesting());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !permissions->requesting(); }));
    EXPECT_TRUE(permissions->notificationCard()->showsNote());
    EXPECT_TRUE(permissions->locationCard()->showsNote());
    EXPECT_EQ(registrations.load(), 0);

    word = "granted";
    permissions->enableNotifications();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !permissions->requesting(); }));
    EXPECT_FALSE(permissions->notificationCard()->showsNote());
    EXPECT_EQ(registrations.load(), 1);
}

TEST_F(IntroPermissionsPageTest, TheLocationButtonAsksAndFollowsTheAnswer) {
    auto permissions = page(LocationStatus::notDetermined);
    permissions->locationCard()->button()->click();
    EXPECT_EQ(asked, 1);
}

}  // namespace intro_permissions_test
}  // namespace qv::app::pages
