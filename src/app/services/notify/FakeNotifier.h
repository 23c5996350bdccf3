#pragma once
// A notifier without a desktop, for tests and the gallery: it keeps what was
// posted and lets the caller play the member's clicks and closings.

#include <vector>

#include "app/services/notify/Notifier.h"

namespace qv::app::notify {

class FakeNotifier final : public Notifier {
public:
    NotificationPermission answer = NotificationPermission::granted;
    QString refusal = QStringLiteral("The notification service is not running.");
    std::vector<NotificationRequest> posted;  // in order, replacements included
    std::vector<std::uint32_t> withdrawn;

    NotificationPermission permission() override { return answer; }

    // Plays what the service would report.
    void click(const std::string& identifier, const QString& action) {
        if (auto shown = openNotification(identifier)) actionInvoked(shown->id, action);
    }
    void dismiss(const std::string& identifier) {
        if (auto shown = openNotification(identifier)) closed(shown->id);
    }

protected:
    PostResult deliver(const NotificationRequest& request, std::uint32_t replaces) override {
        if (answer != NotificationPermission::granted) return {0, refusal};
        posted.push_back(request);
        return {replaces ? replaces : ++lastId_, {}};
    }
    void withdraw(std::uint32_t id) override {
        withdrawn.push_back(id);
        closed(id);
    }

private:
    std::uint32_t lastId_ = 0;
};

}  // namespace qv::app::notify
