#pragma once
// The server side of the settings' car cards: the Anti Mold list and one
// car's Anti Mold choices, and the re-pricing of past charges. Each call runs
// as an action of its own on the task utility and answers on the main thread
// only while the service lives; make it the child of what the answers are for
// (the settings page), so that an answer after the page is gone changes
// nothing. Runs and the "after every drive" switch of Anti Mold go through
// the command runner, not through here.

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/model/Tasks.h"
#include "core/model/Car.h"
#include "core/model/Lenient.h"

namespace qv::app {

class CarSettingsService : public QObject {
    Q_OBJECT
public:
    explicit CarSettingsService(QObject* parent) : QObject(parent) {}

    // GET "/api/app/antimold": every car's Anti Mold state (an answer without
    // cars is an empty list).
    void loadAntiMold(std::function<void(std::vector<AntiMoldStatus>)> done, TaskFailure failed = {});
    // POST "/api/app/antimold/<vin>" with one car's change; the car's state as
    // the server holds it now.
    void updateAntiMold(std::string vin, std::map<std::string, JSONValue> patch,
                        std::function<void(AntiMoldStatus)> done, TaskFailure failed);
    // POST "/api/app/rates/apply" {}: how many charges were priced and how
    // many found no rate. An answer with "ok" false is a failure ("Could not
    // update rates").
    void applyRates(std::function<void(std::int64_t updated, std::int64_t cleared)> done, TaskFailure failed);

private:
    TaskGroup tasks_{this};
};

}  // namespace qv::app
