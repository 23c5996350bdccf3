#pragma once
// The lines under the alert delivery card that tell how alerts reach this
// computer (`DeliveryDiagnostics`). Each time it comes into view it asks
// whether the desktop's notification service answers, so the warning follows
// the desktop as it is now.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/model/Tasks.h"
#include "app/services/notify/Notifier.h"
#include "app/settings/DeliveryDiagnostics.h"

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages::settings {

class DeliveryFooter : public QWidget {
    Q_OBJECT
public:
    // `address` gives the notification address each time the lines are made.
    DeliveryFooter(std::function<std::string()> address, QWidget* parent = nullptr);

    // Makes the lines again from what this device recorded.
    void refresh();
    // Takes what the notification service answered (tests hand one in).
    void takePermission(NotificationPermission permission);
    QString lineText(int index) const;
    bool warningShown() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<std::string()> address_;
    bool denied_ = false;
    design::StyledLabel* route_;
    design::StyledLabel* warning_;
    design::StyledLabel* check_;
    design::StyledLabel* share_;
    TaskRunner permissionTask_{this};
};

}  // namespace qv::app::pages::settings
