// Start-up from the cache, scene phases and the snapshots for the widgets.

#include "app/model/CachedCarState.h"
#include "app/model/ModelFixture.h"
#include "app/model/ScenePhases.h"
#include "app/model/ScriptedStream.h"
#include "core/model/OnDemandReader.h"
#include "core/net/AttendedFlag.h"
#include "core/store/CacheFiles.h"
#include "core/store/Preferences.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app::test {
namespace {

class StartupTest : public ModelFixture {};

TEST_F(StartupTest, SignedOutTheStartTouchesNothing) {
    bool done = false;
    model_->bootstrap([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(model_->authed());
    qv::test::settle(50);
    EXPECT_TRUE(paths().empty());
}

TEST_F(StartupTest, SignedInItShowsTheCacheFirstThenRefreshes) {
    signIn();
    writeCache("summary", R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001","name":"Cached"}]})");
    writeCache("latest.5YJ3E7EB2NF000001", R"({"data":{"BatteryLevel":{"v":42}}})");
    writeCache("battery.5YJ3E7EB2NF000001", "not json");  // a broken entry waits for the network
    auto stream = std::make_shared<ScriptedStream>();
    model_->setStreamSource(stream);
    model_ = std::make_unique<AppModel>();
    model_->setStreamSource(stream);
    SignalCount summaries(model_.get(), &AppModel::summaryChanged);
    bool done = false;
    model_->bootstrap([&] { done = true; });
    ASSERT_EQ(summaries.count(), 1);  // from the cache, before any answer
    EXPECT_EQ(model_->vehicles()[0].name.wrappedValue, "Cached");
    EXPECT_EQ(model_->latest()->number("BatteryLevel"), 42);
    EXPECT_FALSE(model_->battery());
    ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    EXPECT_EQ(model_->vehicles().size(), 2u);
    EXPECT_TRUE(qv::test::waitUntil([&] { return stream->connections() == 1; }));
    EXPECT_GT(Store::shared().number("snapshotTakenAt"), 0);
    EXPECT_EQ(model_->snapshotStamp(), 1);
}

// A keyring that outlives the process, as the desktop's does.
class KeptSecrets : public MemorySecretStore {
public:
    bool persistent() const override { return true; }
};

// The window's first frame is made on the note the last run left; the
// keyring, read after it, has the last word.
TEST_F(StartupTest, AStartOnTheLastRunsNoteFollowsTheKeyringRead) {
    struct Case {
        const char* name;
        bool keyringKeepsIt;  // false: the keyring lost the session between the runs
        bool noted;           // what the last run noted
    };
    const Case cases[] = {
        {"the keyring lost the session", false, true},
        {"the note missed a session", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model_.reset();
        auto secrets = std::make_shared<KeptSecrets>();
        Store::configure({home_.root() / "config", home_.root() / "cache", secrets, std::string("com.quorvel")});
        signIn();
        if (!c.keyringKeepsIt) {
            secrets = std::make_shared<KeptSecrets>();
        }
        Store::configure({home_.root() / "config", home_.root() / "cache", secrets, std::string("com.quorvel")});
        prefs::set(prefs::sessionKept, c.noted);
        Store::preload(Store::SessionRead::later);

        model_ = std::make_unique<AppModel>();
        model_->timing().streamDelay = [](bool, int) { return 0.01; };
        EXPECT_EQ(model_->authed(), c.noted);
        model_->bootstrap();
        EXPECT_TRUE(qv::test::waitUntil([&] { return model_->authed() == c.keyringKeepsIt; }, 5000));
        EXPECT_EQ(prefs::get(prefs::sessionKept), c.keyringKeepsIt);
    }
}

TEST_F(StartupTest, TheBackgroundCancelsTheRefreshAndMarksRequestsUnattended) {
    signIn();
    ScenePhases phases(model_.get());
    phases.start(ScenePhase::active);
    EXPECT_TRUE(AttendedFlag::shared().isAttended());
    EXPECT_TRUE(model_->refreshRunning());
    phases.setPhase(ScenePhase::inactive);  // visible, not focused: nothing happens
    EXPECT_TRUE(model_->refreshRunning());
    phases.setPhase(ScenePhase::background);
    EXPECT_FALSE(model_->refreshRunning());
    EXPECT_FALSE(model_->sceneActive());
    EXPECT_FALSE(AttendedFlag::shared().isAttended());
    EXPECT_FALSE(model_->loading());
}

TEST_F(StartupTest, TheWidgetsGetASnapshotOnlyWhileItIsFresh) {
    signIn();
    refreshAndWait(0);
    const double landed = model_->lastRefreshLandedAt();
    const std::string vin = *model_->selectedVIN();
    model_->setLatest(decode<Latest>(R"({"data":{"BatteryLevel":{"v":61}}})"));
    cachefiles::remove(store::widgetReadingKey(vin));

    model_->setClock([landed] { return landed + 60; });
    model_->persistSnapshot();
    EXPECT_FALSE(store::widgetReading(vin));
    model_->setClock([landed] { return landed + 59; });
    model_->persistSnapshot();
    ASSERT_TRUE(store::widgetReading(vin));
    EXPECT_EQ(store::widgetReading(vin)->latest.number("BatteryLevel"), 61);
}

}  // namespace
}  // namespace qv::app::test
