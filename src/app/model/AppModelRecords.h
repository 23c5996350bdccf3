#pragma once
// The records the session model holds by value. Only the model's own sources
// include this; everything else reads them through AppModel's accessors and
// includes the record headers it uses.

#include <functional>
#include <optional>

#include "app/model/AppModel.h"
#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Car.h"
#include "core/model/CarRemoval.h"
#include "core/model/Driving.h"
#include "core/model/Event.h"
#include "core/model/Extras.h"
#include "core/model/Latest.h"
#include "core/model/User.h"

namespace qv::app {

struct AppModel::Records {
    std::optional<User> user;
    std::optional<CarRemovalResult> carRemovalResult;
    std::optional<Summary> summary;
    std::optional<Latest> latest;
    std::optional<BatteryHealth> battery;
    std::optional<DrivingInfo> driving;
    std::optional<Extras> extras;
    std::optional<Latest> heldLatest;
};

// While the program starts, leaves `work` for after its first frame (run
// then if the model still lives) and says so: that frame shows the cache, and
// the network's answers come after it.
bool holdUntilFirstFrame(AppModel* model, std::function<void()> work);

}  // namespace qv::app
