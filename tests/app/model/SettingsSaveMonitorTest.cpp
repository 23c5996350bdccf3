#include <gtest/gtest.h>

#include "app/model/AppModel.h"
#include "app/model/SettingsSaveMonitor.h"
#include "app/support/EventLoop.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/FaultyFiles.h"
#include "support/TestHome.h"

namespace qv::app {
namespace settings_save_monitor_test {

TEST(SettingsSaveMonitor, OneNoteForARunOfFailuresAndWordOfTheRecovery) {
    qv::test::TestHome home;
    auto& monitor = SettingsSaveMonitor::instance();
    QStringList failed;
    int recovered = 0;
    QObject scope;
    QObject::connect(&monitor, &SettingsSaveMonitor::saveFailed, &scope, [&](const QString& note) { failed << note; });
    QObject::connect(&monitor, &SettingsSaveMonitor::saveRecovered, &scope, [&] { ++recovered; });
    {
        qv::test::FaultyFiles disk;
        disk.fail(qv::test::FaultyFiles::Call::write, ENOSPC);
        EXPECT_FALSE(prefs::set(prefs::hasSeenIntro, true));
        EXPECT_FALSE(prefs::set(prefs::selectedVIN, "VIN1"));
        ASSERT_TRUE(qv::test::waitUntil([&] { return !failed.isEmpty(); }));
        qv::test::settle(20);
        EXPECT_EQ(failed, QStringList{QStringLiteral("Couldn't save your settings: the disk is full")});
        EXPECT_TRUE(prefs::get(prefs::hasSeenIntro)) << "the member's choice holds meanwhile";
    }
    Store::shared().catchUp();
    ASSERT_TRUE(qv::test::waitUntil([&] { return recovered > 0; }));
    EXPECT_FALSE(monitor.failing());
}

TEST(SettingsSaveMonitor, TheWindowIsToldThroughTheModelsNotices) {
    qv::test::TestHome home;
    AppModel model;
    std::vector<Notice> notices;
    QObject::connect(&model, &AppModel::noticePosted, &model, [&](const Notice& notice) { notices.push_back(notice); });
    {
        qv::test::FaultyFiles disk;
        disk.fail(qv::test::FaultyFiles::Call::open, EROFS, -1, ".tmp-");
        EXPECT_FALSE(prefs::set(prefs::hasSeenIntro, true));
        ASSERT_TRUE(qv::test::waitUntil([&] { return !notices.empty(); }));
    }
    EXPECT_EQ(notices.front().kind, Notice::Kind::failure);
    EXPECT_EQ(notices.front().text, "Couldn't save your settings: the settings folder is read-only");
    EXPECT_TRUE(notices.front().lasting);
    Store::shared().catchUp();
    ASSERT_TRUE(qv::test::waitUntil([&] { return notices.size() == 2; }));
    EXPECT_EQ(notices.back().kind, Notice::Kind::info);
}

}  // namespace settings_save_monitor_test
}  // namespace qv::app
