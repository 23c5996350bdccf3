#pragma once
// The members' push devices as they are after forgets and test pushes,
// seeded from the sample list on first use and kept until a reset.

#include <functional>
#include <mutex>
#include <optional>

#include "core/json/Json.h"

namespace qv::devserver {

class PushBook {
public:
    // Runs `change` over the answer as kept (seeded from `seed` the first
    // time) and returns the answer after it.
    Json update(const Json& seed, const std::function<void(Json& answer)>& change) {
        const std::scoped_lock lock(mutex_);
        if (!answer_) answer_ = seed.is_object() ? seed : Json{{"devices", Json::array()}};
        if (!(*answer_)["devices"].is_array()) (*answer_)["devices"] = Json::array();
        if (change) change(*answer_);
        return *answer_;
    }
    void reset() {
        const std::scoped_lock lock(mutex_);
        answer_.reset();
    }

private:
    std::mutex mutex_;
    std::optional<Json> answer_;
};

}  // namespace qv::devserver
