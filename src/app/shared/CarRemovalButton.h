#pragma once
// "Remove car…" beside a car: asks whether to keep or delete the car's
// history (or cancel), removes the car for everyone, hands the server's
// answer to the model (the window shows the result sheet) and reloads the
// car list. A failure shows "Could not remove car". Disabled while its
// removal runs, which finishes even when the button has gone.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/kit/AlertSheet.h"

namespace qv::design {
class GhostButton;
}  // namespace qv::design

namespace qv::app {

class AppModel;

class CarRemovalButton : public QWidget {
    Q_OBJECT
public:
    // `onChange` runs after a successful removal (the caller reloads).
    CarRemovalButton(AppModel& model, QString vin, QString name, std::function<void()> onChange = {},
                     QWidget* parent = nullptr);

    bool busy() const { return busy_; }
    // The confirmation, as a press opens it.
    design::AlertSheet* confirm();
    // Starts the removal, as a destructive choice does.
    void remove(bool deleteHistory);
    design::AlertSheet* problemAlert() const { return problem_; }

private:
    void setBusy(bool busy);

    AppModel& model_;
    QString vin_;
    QString name_;
    std::function<void()> onChange_;
    design::GhostButton* button_;
    QPointer<design::AlertSheet> problem_;
    bool busy_ = false;
};

}  // namespace qv::app
