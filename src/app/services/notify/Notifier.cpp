#include "app/services/notify/Notifier.h"

#include <QFile>
#include <algorithm>

#include "app/services/notify/BusNotifier.h"

namespace qv::app {

QString permissionWord(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::granted:
            return QStringLiteral("granted");
        case NotificationPermission::denied:
            return QStringLiteral("denied");
        case NotificationPermission::notDetermined:
            break;
    }
    return QStringLiteral("default");
}

namespace notify {
namespace {

Notifier* installed = nullptr;

}  // namespace

PostResult Notifier::post(const NotificationRequest& request) {
    std::uint32_t replaces = 0;
    if (auto shown = openNotification(request.identifier)) replaces = shown->id;
    PostResult result = deliver(request, replaces);
    if (!result.shown()) return result;
    QString oldImage;
    {
        std::lock_guard lock(mutex_);
        auto same = std::find_if(open_.begin(), open_.end(), [&](const OpenNotification& open) {
            return open.identifier == request.identifier || open.id == result.id;
        });
        if (same != open_.end()) {
            oldImage = same->imagePath;
            open_.erase(same);
        }
        open_.push_back({request.identifier, result.id, request.imagePath, request.vin, request.eventId, request.ts});
    }
    if (!oldImage.isEmpty() && oldImage != request.imagePath) QFile::remove(oldImage);
    return result;
}

void Notifier::close(const std::string& identifier) {
    if (auto shown = openNotification(identifier)) withdraw(shown->id);
}

std::vector<OpenNotification> Notifier::openNotifications() const {
    std::lock_guard lock(mutex_);
    return open_;
}

std::optional<OpenNotification> Notifier::openNotification(const std::string& identifier) const {
    std::lock_guard lock(mutex_);
    for (const OpenNotification& open : open_)
        if (open.identifier == identifier) return open;
    return std::nullopt;
}

void Notifier::setActionHandler(ActionHandler handler) {
    std::lock_guard lock(mutex_);
    onAction_ = std::move(handler);
}

void Notifier::actionInvoked(std::uint32_t id, const QString& action) {
    std::optional<OpenNotification> shown;
    ActionHandler handler;
    {
        std::lock_guard lock(mutex_);
        for (const OpenNotification& open : open_)
            if (open.id == id) shown = open;
        handler = onAction_;
    }
    // Another program's notification shares the service's numbering.
    if (shown && handler) handler(*shown, action);
}

void Notifier::closed(std::uint32_t id) {
    // The picture is ours alone: it goes with the notification.
    if (auto gone = forget(id); gone && !gone->imagePath.isEmpty()) QFile::remove(gone->imagePath);
}

std::optional<OpenNotification> Notifier::forget(std::uint32_t id) {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(open_.begin(), open_.end(), [id](const OpenNotification& open) { return open.id == id; });
    if (found == open_.end()) return std::nullopt;
    OpenNotification gone = *found;
    open_.erase(found);
    return gone;
}

Notifier& Notifier::current() {
    if (installed) return *installed;
    return BusNotifier::shared();
}

void Notifier::install(Notifier* notifier) { installed = notifier; }

}  // namespace notify
}  // namespace qv::app
