#include "app/services/notify/AlertPoster.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <charconv>
#include <chrono>
#include <map>
#include <mutex>

#include "app/handback/WindowThread.h"
#include "app/services/notify/AlertSounds.h"
#include "app/services/notify/ArtworkFiles.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app::notify {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPostedMemory = std::chrono::seconds(120);
constexpr auto kTitleMemory = std::chrono::seconds(60);

struct AlertMemory {
    std::mutex lock;
    std::map<std::string, Clock::time_point> posted;
    std::vector<std::pair<std::string, Clock::time_point>> titles;
};

AlertMemory& memory() {
    static AlertMemory shared;
    return shared;
}

void rememberPosted(const std::string& identifier) {
    auto& m = memory();
    std::lock_guard guard(m.lock);
    const auto now = Clock::now();
    std::erase_if(m.posted, [&](const auto& entry) { return now - entry.second >= kPostedMemory; });
    m.posted[identifier] = now;
}

// The player lives on the main thread and goes with the application: a
// sound effect left to static destruction would outlive the audio backend.
struct SoundHolder : QObject {
    using QObject::QObject;
    SoundPlayer player;
};

void playSound(const QString& resource) {
    if (qEnvironmentVariableIsSet("QUORVEL_TEST")) return;
    handback::onWindowThread([resource] {
        static QPointer<SoundHolder> holder;
        if (!holder) holder = new SoundHolder(QCoreApplication::instance());
        holder->player.play(resource);
    });
}

}  // namespace

std::optional<std::int64_t> eventIdOf(const std::string& identifier) {
    constexpr std::string_view prefix = "event-";
    if (!identifier.starts_with(prefix)) return std::nullopt;
    const char* begin = identifier.data() + prefix.size();
    const char* end = identifier.data() + identifier.size();
    std::int64_t id = 0;
    const auto [rest, error] = std::from_chars(begin, end, id);
    if (error != std::errc() || rest != end || begin == end) return std::nullopt;
    return id;
}

NotificationRequest alertRequest(const AlertPost& alert, const std::string& soundMode, const std::string& volume) {
    NotificationRequest request;
    request.identifier = alert.identifier;
    request.summary = QString::fromStdString(alert.title);
    request.body = QString::fromStdString(alert.body);
    const std::string severity = alert.severity.value_or("");
    request.urgency = severity == "serious" || severity == "critical" ? Urgency::critical : Urgency::normal;
    request.carActions = alert.vin.has_value();
    request.vin = alert.vin;
    request.eventId = eventIdOf(alert.identifier);
    request.ts = alert.ts;
    const SoundChoice sound = notificationSound(alert.rule, alert.severity, soundMode, volume);
    request.silent = sound.kind != SoundChoice::Kind::desktop;
    if (sound.kind == SoundChoice::Kind::desktop) request.desktopSound = QString::fromLatin1(kDesktopSound);
    return request;
}

PostResult postAlertNotification(const AlertPost& alert) {
    const std::string mode = prefs::get(prefs::notifySound);
    const std::string volume = prefs::get(prefs::notifyVolume);
    NotificationRequest request = alertRequest(alert, mode, volume);
    const ArtworkCard card =
        buildArtworkCard({alert.title, alert.body, alert.carName, alert.rule, alert.severity, alert.ts, alert.metrics});
    request.imagePath = artworkFileFor(card, alert.vin);

    const PostResult result = Notifier::current().post(request);
    if (!result.shown()) {
        if (!request.imagePath.isEmpty()) QFile::remove(request.imagePath);
        return result;
    }
    rememberPosted(alert.identifier);
    if (request.eventId) store::rememberPushedEventId(*request.eventId);
    const SoundChoice sound = notificationSound(alert.rule, alert.severity, mode, volume);
    if (sound.kind == SoundChoice::Kind::own) playSound(sound.resource);
    return result;
}

PostResult postTestNotification() {
    AlertPost sample;
    sample.title = "Quorvel";
    sample.body = "Test notification \u2014 alerts will look like this.";
    sample.identifier = "test-" + std::to_string(QDateTime::currentSecsSinceEpoch());
    return postAlertNotification(sample);
}

bool wasEventPostedRecently(std::int64_t id) {
    auto& m = memory();
    std::lock_guard guard(m.lock);
    auto found = m.posted.find("event-" + std::to_string(id));
    return found != m.posted.end() && Clock::now() - found->second < kPostedMemory;
}

bool wasTitlePostedRecently(const std::string& title) {
    auto& m = memory();
    std::lock_guard guard(m.lock);
    const auto now = Clock::now();
    for (const auto& [text, when] : m.titles)
        if (text == title && now - when < kTitleMemory) return true;
    return false;
}

void rememberAlertTitle(const std::string& title) {
    auto& m = memory();
    std::lock_guard guard(m.lock);
    const auto now = Clock::now();
    std::erase_if(m.titles, [&](const auto& entry) { return now - entry.second >= kTitleMemory; });
    m.titles.emplace_back(title, now);
}

}  // namespace qv::app::notify
