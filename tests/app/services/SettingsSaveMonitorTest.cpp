#include <gtest/gtest.h>

#include "app/services/SettingsSaveMonitor.h"
#include "app/support/EventLoop.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/FaultyFiles.h"
#include "support/TestHome.h"

namespace qv::app {
namespace {

TEST(SettingsSaveMonitor, OneNoteForARunOfFailuresAndWordOfTheRecovery) {
    test::TestHome home;
    auto& monitor = SettingsSaveMonitor::instance();
    QStringList failed;
    int recovered = 0;
    QObject scope;
    QObject::connect(&monitor, &SettingsSaveMonitor::saveFailed, &scope, [&](const QString& note) { failed << note; });
    QObject::connect(&monitor, &SettingsSaveMonitor::saveRecovered, &scope, [&] { ++recovered; });
    {
        test::FaultyFiles disk;
        disk.fail(test::FaultyFiles::Call::write, ENOSPC);
        EXPECT_FALSE(prefs::set(prefs::hasSeenIntro, true));
        EXPECT_FALSE(prefs::set(prefs::selectedVIN, "VIN1"));
        ASSERT_TRUE(test::waitUntil([&] { return !failed.isEmpty(); }));
        test::settle(20);
        EXPECT_EQ(failed, QStringList{QStringLiteral("Couldn't save your settings: the disk is full")});
        EXPECT_TRUE(prefs::get(prefs::hasSeenIntro)) << "the member's choice holds meanwhile";
    }
    Store::shared().catchUp();
    ASSERT_TRUE(test::waitUntil([&] { return recovered > 0; }));
    EXPECT_FALSE(monitor.failing());
}

}  // namespace
}  // namespace qv::app
