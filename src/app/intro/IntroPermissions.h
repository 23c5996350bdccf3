#pragma once
// The permissions page: notifications (granted when the desktop's
// notification service answers) and location (Qt Positioning), each
// optional. The notification state is read again whenever the page comes
// into view and when the window becomes active while it is in view.

#include <QString>
#include <functional>
#include <memory>

#include "app/intro/IntroColumnPage.h"
#include "app/intro/IntroLocation.h"
#include "app/model/Tasks.h"

namespace qv::app::pages {

class IntroPermissionCard;

struct IntroPermissionSources {
    // "granted", "denied" or "default"; may block for a short while (runs on a worker).
    std::function<QString()> notificationWord;
    // After a grant: register for pushes where the desktop has a push service.
    std::function<void()> registerPush;
    std::unique_ptr<IntroLocationSource> location;
};
IntroPermissionSources platformPermissionSources();

class IntroPermissions : public IntroColumnPage {
    Q_OBJECT
public:
    explicit IntroPermissions(IntroPermissionSources sources, QWidget* parent = nullptr);

    void setActive(bool active) override;

    const QString& notification() const { return notification_; }
    bool requesting() const { return requesting_; }
    IntroLocationPermission& location() { return *location_; }
    IntroPermissionCard* notificationCard() const { return notifyCard_; }
    IntroPermissionCard* locationCard() const { return locationCard_; }

    void enableNotifications();

protected:
    void yieldRoom(int excess) override;

private:
    void reread();
    void showLooks();

    IntroPermissionSources sources_;
    IntroLocationPermission* location_;
    QWidget* hand_;
    IntroPermissionCard* notifyCard_;
    IntroPermissionCard* locationCard_;
    QString notification_ = QStringLiteral("default");
    bool requesting_ = false;
    TaskRunner reads_{this};
    TaskGroup requests_{this};
};

}  // namespace qv::app::pages
