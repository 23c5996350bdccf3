#include "app/design/Appearance.h"
#include "app/design/SystemPrefs.h"
#include "core/store/Appearance.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

namespace qv::design {
namespace {

// Counts the emissions of a signal while it lives.
struct Counter {
    template <class Sender, class Signal>
    Counter(Sender* sender, Signal signal) {
        connection = QObject::connect(sender, signal, [this] { ++count; });
    }
    ~Counter() { QObject::disconnect(connection); }
    int count = 0;
    QMetaObject::Connection connection;
};

TEST(SystemPrefs, ReadsThePortalColorScheme) {
    struct Case {
        QVariant value;
        std::optional<bool> dark;
    };
    const Case cases[] = {
        {QVariant(1u), true},
        {QVariant(2u), false},
        {QVariant(0u), std::nullopt},  // no preference: the palette decides
        {QVariant(7u), std::nullopt},
        {QVariant(QStringLiteral("dark")), std::nullopt},
        {QVariant(), std::nullopt},
        // ReadOne answers a variant; the older Read a variant inside a variant.
        {QVariant::fromValue(QDBusVariant(1u)), true},
        {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(2u)))), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemPrefs::darkFromColorScheme(c.value), c.dark) << c.value.typeName();
    }
}

TEST(SystemPrefs, PowerSaverIsLowPower) {
    EXPECT_TRUE(SystemPrefs::lowPowerFromProfile("power-saver"));
    EXPECT_FALSE(SystemPrefs::lowPowerFromProfile("balanced"));
    EXPECT_FALSE(SystemPrefs::lowPowerFromProfile(""));
}

TEST(SystemPrefs, OverridesSignalOnlyRealChanges) {
    test::TestHome home;
    auto& prefs = SystemPrefs::instance();
    prefs.setDarkSchemeForTesting(false);
    Counter dark(&prefs, &SystemPrefs::darkSchemeChanged);
    Counter motion(&prefs, &SystemPrefs::reduceMotionChanged);

    prefs.setDarkSchemeForTesting(true);
    prefs.setDarkSchemeForTesting(true);
    prefs.setDarkSchemeForTesting(false);
    EXPECT_EQ(dark.count, 2);
    EXPECT_FALSE(prefs.darkScheme());

    prefs.setReduceMotionForTesting(true);
    prefs.setReduceMotionForTesting(true);
    EXPECT_EQ(motion.count, 1);
    EXPECT_TRUE(prefs.reduceMotion());
    prefs.setReduceMotionForTesting(std::nullopt);
    prefs.setDarkSchemeForTesting(std::nullopt);
}

TEST(SystemPrefs, GentleMotionIsStoredInTheAppSuite) {
    test::TestHome home;
    auto& prefs = SystemPrefs::instance();
    prefs.setGentleMotion(true);
    EXPECT_TRUE(prefs.reduceMotion());
    EXPECT_TRUE(Store::standard().boolean(SystemPrefs::kGentleMotionKey));
    prefs.setGentleMotion(false);
    EXPECT_FALSE(prefs.reduceMotion());
}

TEST(Appearance, AutoFollowsTheDesktopSchemeOthersAreFixed) {
    test::TestHome home;
    auto& prefs = SystemPrefs::instance();
    prefs.setDarkSchemeForTesting(true);
    EXPECT_EQ(schemeFor(Appearance::Auto), Scheme::Dark);
    EXPECT_EQ(schemeFor(Appearance::Art), Scheme::Light);
    EXPECT_EQ(schemeFor(Appearance::Light), Scheme::Light);
    prefs.setDarkSchemeForTesting(false);
    EXPECT_EQ(schemeFor(Appearance::Auto), Scheme::Light);
    EXPECT_EQ(schemeFor(Appearance::Space), Scheme::Dark);
    EXPECT_EQ(schemeFor(Appearance::Dark), Scheme::Dark);
    prefs.setDarkSchemeForTesting(std::nullopt);
}

TEST(Appearance, PreferenceStoresAndNotifies) {
    test::TestHome home;
    auto& preference = AppearancePreference::instance();
    preference.reload();
    Counter changed(&preference, &AppearancePreference::changed);
    preference.set("art");
    EXPECT_EQ(preference.value(), Appearance::Art);
    EXPECT_EQ(qv::appearance::value(), "art");
    preference.set("art");
    preference.set("bogus");  // stored as given, read as the default
    EXPECT_EQ(preference.value(), Appearance::Space);
    EXPECT_EQ(changed.count, 2);
}

}  // namespace
}  // namespace qv::design
