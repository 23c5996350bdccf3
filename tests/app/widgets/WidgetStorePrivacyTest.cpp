#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/services/widgets/CarSnapshot.h"
#include "app/services/widgets/CommandFeedback.h"
#include "app/services/widgets/WidgetPlacements.h"
#include "app/services/widgets/WidgetTimeline.h"
#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/model/Latest.h"
#include "core/model/Record.h"
#include "core/store/CacheFiles.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "support/TestHome.h"

namespace widget_store_privacy_test {

using namespace qv::app::widgets;

constexpr const char* kVin = "5YJ3E7EB2NF000001";
constexpr double kNow = 1'797'595'200;

// The most permissive process mask, for the test's length: a writer that
// leaves the mode to the mask shows here.
class OpenMask {
public:
    OpenMask() : old_(::umask(0)) {}
    ~OpenMask() { ::umask(old_); }

private:
    mode_t old_;
};

unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// Everything the widget program and the share handler write lands in files
// only the member can read, in folders only the member can open, whatever
// the process mask.
TEST(WidgetStorePrivacy, EveryWriterKeepsItsFilesPrivate) {
    const OpenMask mask;
    qv::test::TestHome home;

    // The widget program: the folder it watches, its windows, a command's
    // feedback, a car's snapshot, the car list and reading it fetched.
    ASSERT_FALSE(watchedStoreFolder().empty());
    changePlacements([](std::vector<PlacedWidget>& placed) {
        placed = {newWidget(WidgetKind::controls), newWidget(WidgetKind::battery, true)};
    });
    storeFeedback({.vin = kVin, .command = "door_lock", .ok = true, .pending = false, .at = since2001(kNow)});
    CarSnapshot snapshot = CarSnapshot::placeholder(kNow);
    snapshot.vin = kVin;
    storeSnapshot(snapshot);
    qv::Summary summary;
    qv::Vehicle car;
    car.vin = kVin;
    summary.vehicles = std::vector{car};
    ASSERT_TRUE(qv::cachefiles::write("summary", qv::encode(summary)).ok());
    qv::store::saveWidgetReading(qv::Latest{}, kVin, kNow);
    qv::store::markWidgetsReloaded("signature", kNow);
    // The share handler: the share it received and a place for the application.
    qv::store::recordShare(std::vector<std::string>{"text/vcard"}, std::string("share sheet"), "received", kNow);
    qv::store::setPendingDestination(std::string("5 Avenue Anatole France, Paris"), kNow);

    int files = 0;
    for (const auto& folder : {home.root() / "config", home.root() / "cache"}) {
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_directory()) {
                EXPECT_EQ(modeOf(entry.path()), 0700u) << entry.path();
            } else {
                EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
                ++files;
            }
        }
    }
    // Feedback, snapshot, summary, reading, placements and bookkeeping at least.
    EXPECT_GE(files, 5);
}

}  // namespace widget_store_privacy_test
