#pragma once
// The selected car's driving state, probed on a timer while the window is
// active: every 1 s with the driving view open, 3 s while the car drives,
// 60 s online and streaming, 15 s online otherwise, else 60 s. The loop
// restarts whenever the model's drive-view key changes and ends with this
// object.

#include <QObject>
#include <QPointer>
#include <optional>

#include "app/model/Tasks.h"

class QTimer;

namespace qv::app {

class AppModel;

class DrivingProbe : public QObject {
    Q_OBJECT
public:
    DrivingProbe(AppModel* model, bool hudFlag);
    ~DrivingProbe() override;

    bool running() const;

private:
    void restart();
    bool mayRun() const;
    void scheduleNext();
    void probe();
    void probeFailed();

    QPointer<AppModel> model_;
    bool hudFlag_;
    QTimer* timer_;
    TaskRunner fetch_{this};
    std::optional<double> failingSince_;
};

}  // namespace qv::app
