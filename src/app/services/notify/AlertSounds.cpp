#include "app/services/notify/AlertSounds.h"

#include <QFile>
#include <map>

namespace qv::app::notify {
namespace {

const std::map<std::string, std::string>& soundByRule() {
    static const std::map<std::string, std::string> table{
        {"driveStart", "drive"},
        {"driveEnd", "arrive"},
        {"destinationChanged", "route"},
        {"speedAbove", "speed"},
        {"chargeStart", "charge"},
        {"chargeStop", "chargestop"},
        {"chargeComplete", "charged"},
        {"pluggedIn", "plug"},
        {"chargeAlmostDone", "almost"},
        {"notPluggedHome", "remind"},
        {"batteryBelow", "lowbattery"},
        {"batteryAbove", "charged"},
        {"rangeBelow", "lowbattery"},
        {"awakeDrain", "drain"},
        {"drainToday", "drain"},
        {"unlocked", "unlock"},
        {"doorOpened", "door"},
        {"sentryTrigger", "sentry"},
        {"portOpen", "remind"},
        {"updateInstalled", "update"},
        {"weeklySummary", "summary"},
        {"userPresent", "presence"},
        {"carMoved", "alert"},
        {"leftUnlocked", "remind"},
        {"leftOpen", "remind"},
        {"softwareUpdate", "update"},
        {"tpms", "headsup"},
        {"tyrePressureBelow", "headsup"},
        {"odometerMilestone", "milestone"},
        {"offlineFor", "offline"},
        {"climateOn", "climate"},
        {"antiMold", "climate"},
        {"rainWindows", "rain"},
        {"dailySummary", "summary"},
        {"automationRan", "automation"},
        {"arrivalLow", "lowbattery"},
        {"fastChargeIdle", "remind"},
        {"windowsOpen", "remind"},
        {"sentryOffAway", "sentry"},
        {"tyreLeak", "headsup"},
        {"cabinHot", "headsup"},
    };
    return table;
}

}  // namespace

std::string soundVolume(const std::string& volume) {
    return volume == "soft" || volume == "loud" ? volume : std::string("normal");
}

QString soundResource(const std::string& name, const std::string& volume) {
    return QStringLiteral(":/sounds/quorvel-%1-%2.wav")
        .arg(QString::fromStdString(name), QString::fromStdString(soundVolume(volume)));
}

const std::vector<SoundGroup>& soundGallery() {
    static const std::vector<SoundGroup> groups{
        {"Driving",
         {{"drive", "Drive started"}, {"arrive", "Arrived"}, {"route", "Destination set"}, {"speed", "Speed alert"}}},
        {"Charging",
         {{"plug", "Plugged in"},
          {"charge", "Charging started"},
          {"almost", "Charge almost done"},
          {"charged", "Charge complete"},
          {"chargestop", "Charging stopped"}}},
        {"Battery", {{"lowbattery", "Battery low"}, {"drain", "Battery draining"}}},
        {"Security",
         {{"unlock", "Unlocked"},
          {"lock", "Locked"},
          {"door", "Door opened"},
          {"presence", "Someone got in"},
          {"sentry", "Sentry"},
          {"remind", "Left open or unlocked"}}},
        {"Vehicle & weather",
         {{"update", "Software update"},
          {"milestone", "Odometer milestone"},
          {"offline", "Car offline"},
          {"climate", "Climate"},
          {"rain", "Rain coming"}}},
        {"Everything else",
         {{"chime", "General"},
          {"summary", "Daily summary"},
          {"automation", "Automation ran"},
          {"headsup", "Warning"},
          {"alert", "Serious alert"}}},
    };
    return groups;
}

std::string soundForAlert(const std::optional<std::string>& rule, const std::optional<std::string>& severity) {
    const std::string level = severity.value_or("info");
    if (level == "serious" || level == "critical") return "alert";
    if (rule == "unlocked" && level == "info") return "lock";
    if (rule) {
        auto found = soundByRule().find(*rule);
        if (found != soundByRule().end()) return found->second;
    }
    if (level == "warning") return "headsup";
    return "chime";
}

SoundChoice notificationSound(const std::optional<std::string>& rule, const std::optional<std::string>& severity,
                              const std::string& mode, const std::string& volume) {
    if (mode == "none") return {};
    if (mode == "system") return {SoundChoice::Kind::desktop, {}};
    std::string sound = soundForAlert(rule, severity);
    if (mode == "chime" && sound != "alert") sound = "chime";
    const QString resource = soundResource(sound, volume);
    if (!QFile::exists(resource)) return {SoundChoice::Kind::desktop, {}};
    return {SoundChoice::Kind::own, resource};
}

SoundPlayer::SoundPlayer(OpenBackend open) : open_(std::move(open)) {}
SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::play(const QString& resource) {
    // The previous sound ends where the next begins, even when the next is missing.
    if (effect_) effect_->stop();
    effect_.reset();
    problem_.clear();
    if (!QFile::exists(resource)) return false;
    SoundBackend* backend = open_ ? open_(&problem_) : nullptr;
    // Without an output there is nothing to play on; the backend is not woken.
    if (!backend || !backend->hasOutput()) return false;
    effect_ = backend->playEffect(QStringLiteral("qrc") + resource);
    return effect_ != nullptr;
}

bool SoundPlayer::preview(const std::string& name, const std::string& volume) {
    return play(soundResource(name, volume));
}

}  // namespace qv::app::notify
