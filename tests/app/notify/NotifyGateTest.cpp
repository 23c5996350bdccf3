// The gate over the member's notification preferences, the readers of an
// event's data, the snooze arithmetic and the choice of sound.

#include <gtest/gtest.h>

#include <QFile>
#include <QTimeZone>

#include "app/services/notify/AlertPoster.h"
#include "app/services/notify/AlertSounds.h"
#include "app/services/notify/NotifyGate.h"
#include "app/services/notify/SnoozeTime.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace notify_gate_test {

using namespace notify;

constexpr double kNow = 1'800'000'000'000;
constexpr const char* kCar = "5YJ3E7EB2NF000001";

JSONValue object(JSONValue::Object members) { return JSONValue::object(std::move(members)); }

TEST(NotifyGateTest, PreferencesDecideWhichEventsNotify) {
    struct Case {
        const char* name;
        std::function<void()> prefs;
        GateInput input;
        bool notifies;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"min none: only flagged", none, {"critical", false, {}, {}, {}}, false},
        {"min none, flagged", none, {"info", true, {}, {}, {}}, true},
        {"min warning, warning",
         [] { prefs::set(prefs::notifyMinSeverity, std::string("warning")); },
         {"warning", false, {}, {}, {}},
         true},
        {"min warning, info",
         [] { prefs::set(prefs::notifyMinSeverity, std::string("warning")); },
         {"info", false, {}, {}, {}},
         false},
        {"min info, info never by severity",
         [] { prefs::set(prefs::notifyMinSeverity, std::string("info")); },
         {"info", false, {}, {}, {}},
         false},
        {"unknown severity",
         [] { prefs::set(prefs::notifyMinSeverity, std::string("info")); },
         {"loud", false, {}, {}, {}},
         false},
        {"override beats stored", none, {"serious", false, {}, std::string("serious"), {}}, true},
        {"email channel stops all",
         [] { prefs::set(prefs::notifyChannel, std::string("email")); },
         {"critical", true, {}, {}, {}},
         false},
        {"demo stops all", [] { prefs::set(prefs::isDemo, true); }, {"critical", true, {}, {}, {}}, false},
        {"muted car, even critical",
         [] { prefs::set(prefs::notifyMutedVins, prefs::Texts{kCar}); },
         {"critical", true, std::string(kCar), {}, {}},
         false},
        {"snoozed car, serious",
         [] {
             prefs::set(prefs::notifySnooze, Json{{kCar, kNow + 1}});
         },
         {"serious", true, std::string(kCar), {}, {}},
         false},
        {"snoozed car, critical",
         [] {
             prefs::set(prefs::notifySnooze, Json{{kCar, kNow + 1}});
         },
         {"critical", true, std::string(kCar), {}, {}},
         true},
        {"snooze over",
         [] {
             prefs::set(prefs::notifySnooze, Json{{kCar, kNow}});
         },
         {"serious", true, std::string(kCar), {}, {}},
         true},
        {"unreadable snooze map counts as none",
         [] {
             prefs::set(prefs::notifySnooze, Json{{kCar, kNow + 1}, {"other", "x"}});
         },
         {"serious", true, std::string(kCar), {}, {}},
         true},
        {"automationRan off by default", none, {"info", true, {}, {}, std::string("automationRan")}, false},
        {"disabled list without it",
         [] { prefs::set(prefs::notifyDisabledRules, prefs::Texts{"driveEnd"}); },
         {"info", true, {}, {}, std::string("automationRan")},
         true},
        {"disabled rule",
         [] { prefs::set(prefs::notifyDisabledRules, prefs::Texts{"driveEnd"}); },
         {"critical", true, {}, {}, std::string("driveEnd")},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qv::test::TestHome home;
        c.prefs();
        EXPECT_EQ(shouldNotifyLocally(c.input, kNow), c.notifies);
    }
}

TEST(NotifyGateTest, ReadersTakeOnlyWellFormedData) {
    EXPECT_TRUE(eventNotifyFlag(object({{"notify", JSONValue::number(2)}})));
    EXPECT_FALSE(eventNotifyFlag(object({{"notify", JSONValue::string("")}})));
    EXPECT_TRUE(eventNotifyFlag(object({{"notify", JSONValue::array({})}})));
    EXPECT_FALSE(eventNotifyFlag(object({{"notify", JSONValue()}})));
    EXPECT_FALSE(eventNotifyFlag(JSONValue::string("notify")));
    EXPECT_EQ(eventRuleKey(object({{"rule", JSONValue::string("driveEnd")}})), "driveEnd");
    EXPECT_EQ(eventRuleKey(object({{"rule", JSONValue::number(1)}})), std::nullopt);

    const auto metric = [](const char* label, const char* value) {
        return object({{"label", JSONValue::string(label)}, {"value", JSONValue::string(value)}});
    };
    const auto four =
        object({{"artworkMetrics",
                 JSONValue::array({metric("A", "1"), metric("B", "2"), metric("C", "3"), metric("D", "4")})}});
    EXPECT_EQ(artworkMetricsFromPayload(four).size(), 3u);
    const auto broken =
        object({{"artworkMetrics",
                 JSONValue::array({JSONValue::number(1), metric("B", "2"), metric("C", "3"), metric("D", "4")})}});
    EXPECT_EQ(artworkMetricsFromPayload(broken), (std::vector<Metric>{{"B", "2"}, {"C", "3"}}));

    EXPECT_EQ(eventIdOf("event--42"), -42);
    EXPECT_EQ(eventIdOf("event-abc"), std::nullopt);
    EXPECT_EQ(eventIdOf("event-"), std::nullopt);
    EXPECT_EQ(eventIdOf("doors-X-4"), std::nullopt);
}

TEST(NotifyGateTest, SnoozesEndThreeHoursLaterOrAtSevenTomorrow) {
    const QTimeZone zone("Europe/Berlin");
    ASSERT_TRUE(zone.isValid());
    struct Case {
        QDateTime now;
        const char* action;
        QDateTime until;
    };
    const Case cases[] = {
        {QDateTime(QDate(2026, 3, 10), QTime(6, 59), zone), kMuteAction,
         QDateTime(QDate(2026, 3, 11), QTime(7, 0), zone)},
        {QDateTime(QDate(2026, 3, 10), QTime(7, 1), zone), kMuteAction,
         QDateTime(QDate(2026, 3, 11), QTime(7, 0), zone)},
        {QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59), zone), kMuteAction,
         QDateTime(QDate(2026, 3, 11), QTime(7, 0), zone)},
        {QDateTime(QDate(2026, 3, 11), QTime(0, 0), zone), kMuteAction,
         QDateTime(QDate(2026, 3, 12), QTime(7, 0), zone)},
        // The night the clocks go forward: still 07:00 local.
        {QDateTime(QDate(2026, 3, 28), QTime(22, 0), zone), kMuteAction,
         QDateTime(QDate(2026, 3, 29), QTime(7, 0), zone)},
        {QDateTime(QDate(2026, 3, 10), QTime(22, 30), zone), kSnoozeAction,
         QDateTime(QDate(2026, 3, 11), QTime(1, 30), zone)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString() + " " + c.action);
        EXPECT_EQ(snoozeUntil(c.action, c.now), double(c.until.toMSecsSinceEpoch()));
    }
}

TEST(NotifyGateTest, SoundsFollowTheRuleTheSeverityAndTheMode) {
    struct Case {
        std::optional<std::string> rule, severity;
        const char* mode;
        const char* volume;
        SoundChoice::Kind kind;
        const char* resource;
    };
    const Case cases[] = {
        {"driveStart", "info", "quorvel", "normal", SoundChoice::Kind::own, ":/sounds/quorvel-drive-normal.wav"},
        {"driveStart", "critical", "quorvel", "loud", SoundChoice::Kind::own, ":/sounds/quorvel-alert-loud.wav"},
        {"unlocked", "info", "quorvel", "soft", SoundChoice::Kind::own, ":/sounds/quorvel-lock-soft.wav"},
        {"unlocked", "warning", "quorvel", "soft", SoundChoice::Kind::own, ":/sounds/quorvel-unlock-soft.wav"},
        {"madeUp", "warning", "quorvel", "medium", SoundChoice::Kind::own, ":/sounds/quorvel-headsup-normal.wav"},
        {std::nullopt, std::nullopt, "odd", "normal", SoundChoice::Kind::own, ":/sounds/quorvel-chime-normal.wav"},
        {"driveStart", "info", "chime", "normal", SoundChoice::Kind::own, ":/sounds/quorvel-chime-normal.wav"},
        {"driveStart", "serious", "chime", "normal", SoundChoice::Kind::own, ":/sounds/quorvel-alert-normal.wav"},
        {"driveStart", "info", "system", "normal", SoundChoice::Kind::desktop, ""},
        {"driveStart", "info", "none", "normal", SoundChoice::Kind::none, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule.value_or("-") + "/" + c.severity.value_or("-") + "/" + c.mode);
        const SoundChoice choice = notificationSound(c.rule, c.severity, c.mode, c.volume);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.resource, QString::fromUtf8(c.resource));
    }
    // Every sound of the gallery is shipped in every volume.
    for (const auto& group : soundGallery())
        for (const auto& sound : group.sounds)
            for (const char* volume : kVolumes)
                EXPECT_TRUE(QFile::exists(QStringLiteral(":/sounds/quorvel-%1-%2.wav").arg(sound.name, volume)))
                    << sound.name << " " << volume;
    // A preview takes an unknown volume as "normal", as a notification does.
    EXPECT_EQ(soundResource("drive", "medium"), QStringLiteral(":/sounds/quorvel-drive-normal.wav"));
    EXPECT_EQ(soundResource("drive", "loud"), QStringLiteral(":/sounds/quorvel-drive-loud.wav"));
    SoundPlayer player;
    EXPECT_FALSE(player.preview("no-such-sound", "normal"));
    EXPECT_FALSE(player.playing());
}

TEST(NotifyGateTest, TheRequestCarriesUrgencyActionsAndTheDesktopSoundWhereOursIsMissing) {
    AlertPost alert{"Nova: Unlocked",        "Front door",        "event-7", "critical", std::string(kCar),
                    std::string("unlocked"), std::string("Nova"), kNow,      {}};
    auto request = alertRequest(alert, "quorvel", "normal");
    EXPECT_EQ(request.urgency, Urgency::critical);
    EXPECT_TRUE(request.carActions);
    EXPECT_EQ(request.eventId, 7);
    EXPECT_TRUE(request.silent);  // the application plays its own sound
    request = alertRequest(alert, "system", "normal");
    EXPECT_FALSE(request.silent);
    EXPECT_EQ(request.desktopSound, QString::fromLatin1(kDesktopSound));

    alert.vin.reset();
    alert.severity = "warning";
    request = alertRequest(alert, "none", "normal");
    EXPECT_EQ(request.urgency, Urgency::normal);
    EXPECT_FALSE(request.carActions);
    EXPECT_TRUE(request.desktopSound.isEmpty());
}

}  // namespace notify_gate_test
}  // namespace qv::app::test
