#pragma once
// The two ways to fresher car data behind the top bar's buttons: wake the car
// and read it, or ask the server to poll. Either reloads the model after the
// server answered. One runs at a time per service; a failure becomes the
// model's `lastError` and ends the action without a reload.

#include <functional>
#include <string>

#include "app/model/Tasks.h"

namespace qv::app {

class AppModel;

class CarDataService {
public:
    // `done(true)` after the reload, `done(false)` after a failure; on the
    // main thread, only while `owner` lives.
    using Done = std::function<void(bool reloaded)>;

    CarDataService(AppModel& model, QObject* owner) : model_(model), owner_(owner), runner_(owner) {}

    void wakeAndRead(const std::string& vin, Done done);
    void requestServerRefresh(Done done);

private:
    void run(std::function<void()> call, Done done);

    AppModel& model_;
    QObject* owner_;
    TaskRunner runner_;
};

}  // namespace qv::app
