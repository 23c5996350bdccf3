#pragma once
// The two ways to fresher car data behind the top bar's buttons: wake the car
// and read it, or ask the server to poll. Either reloads the model after the
// server answered. Each is an action of its own (the top bar runs one at a
// time); a failure becomes the model's `lastError` and ends the action
// without a reload, and so, silently, does the sign-in changing under it.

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

    CarDataService(AppModel& model, QObject* owner) : model_(model), owner_(owner), actions_(owner) {}

    void wakeAndRead(const std::string& vin, Done done);
    void requestServerRefresh(Done done);

private:
    void run(std::function<void()> call, Done done);

    AppModel& model_;
    QObject* owner_;
    TaskGroup actions_;
};

}  // namespace qv::app
