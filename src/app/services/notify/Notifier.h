#pragma once
// The desktop's notification service as the application sees it: post a
// notification (replacing the one shown under the same identifier), close it,
// and hear what the member did with it. The real one talks to
// org.freedesktop.Notifications on the session bus; tests and the gallery put
// a fake in its place.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qv::app {

enum class NotificationPermission {
    granted,        // the service answers
    denied,         // the service answered with a refusal
    notDetermined,  // no service answers (no session bus, nobody owns the name)
};

// "granted", "denied", "default": the words the rules page is built on.
QString permissionWord(NotificationPermission permission);

namespace notify {

// The two actions of a car alert, as the service hands them back.
inline constexpr const char* kSnoozeAction = "qv.snooze3h";
inline constexpr const char* kMuteAction = "qv.muteTomorrow";
// The one action of a question's notification: it declines the question.
inline constexpr const char* kCancelAction = "qv.cancel";
// What the service reports when the member clicks the notification itself.
inline constexpr const char* kDefaultAction = "default";

enum class Urgency : unsigned char { low = 0, normal = 1, critical = 2 };

struct NotificationRequest {
    std::string identifier;  // "event-<id>", "doors-…", "test-<seconds>"
    QString summary;
    QString body;
    Urgency urgency = Urgency::normal;
    bool carActions = false;    // "Snooze 3 h" and "Mute until tomorrow"
    bool cancelAction = false;  // "Cancel", for a question waiting in the window
    QString imagePath;          // the artwork; removed when the notification goes
    std::optional<std::string> vin;
    std::optional<std::int64_t> eventId;
    std::optional<double> ts;  // the event's time, ms since 1970
    bool silent = false;       // the application plays its own sound (or none)
    QString desktopSound;      // a sound of the desktop's theme; empty: none asked for
};

struct PostResult {
    std::uint32_t id = 0;  // the service's number; 0 when nothing was shown
    QString error;         // why nothing was shown
    bool shown() const { return id != 0; }
};

// A notification the service still shows.
struct OpenNotification {
    std::string identifier;
    std::uint32_t id = 0;
    QString imagePath;
    std::optional<std::string> vin;
    std::optional<std::int64_t> eventId;
    std::optional<double> ts;
};

class Notifier {
public:
    using ActionHandler = std::function<void(const OpenNotification&, const QString& action)>;

    virtual ~Notifier() = default;

    // Whether the service answers; blocks for at most a short while.
    virtual NotificationPermission permission() = 0;

    // Shows `request`, replacing what is shown under its identifier; the
    // identifier is remembered only once the service took it. Any thread.
    PostResult post(const NotificationRequest& request);
    // Takes down what is shown under `identifier`; nothing when none is.
    void close(const std::string& identifier);

    std::vector<OpenNotification> openNotifications() const;
    std::optional<OpenNotification> openNotification(const std::string& identifier) const;

    // Called on the main thread for a click or one of the two actions.
    void setActionHandler(ActionHandler handler);

    // The notifier in use: the session bus's, unless a test installed another.
    static Notifier& current();
    // Installs `notifier` (not owned) for a test; null goes back to the bus.
    static void install(Notifier* notifier);

protected:
    // Sends `request` to the service; `replaces` is the number shown under
    // the same identifier, 0 for a new one.
    virtual PostResult deliver(const NotificationRequest& request, std::uint32_t replaces) = 0;
    virtual void withdraw(std::uint32_t id) = 0;

    // What the service reports; the implementations call these.
    void actionInvoked(std::uint32_t id, const QString& action);
    void closed(std::uint32_t id);

private:
    std::optional<OpenNotification> forget(std::uint32_t id);

    mutable std::mutex mutex_;
    std::vector<OpenNotification> open_;
    ActionHandler onAction_;
};

}  // namespace notify
}  // namespace qv::app
