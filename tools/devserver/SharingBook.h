#pragma once
// Who may use each car and its share links, as the administrator and the
// owners change them: seeded from the sample access overview at first use,
// then kept until a reset. Claimable flags are kept as numbers, as the
// server sends them on a car's own sharing path.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "core/json/Json.h"

namespace qv::devserver {

class SharingBook {
public:
    // Runs `change` on the cars (the sample's "vehicles", seeded from
    // `sample` on first use) under the lock and returns what it returns.
    template <class Change>
    auto with(const Json& sample, Change change) {
        const std::scoped_lock lock(mutex_);
        seed(sample);
        return change(cars_);
    }
    void reset() {
        const std::scoped_lock lock(mutex_);
        seeded_ = false;
        cars_ = Json::array();
    }

private:
    void seed(const Json& sample) {
        if (seeded_) return;
        seeded_ = true;
        cars_ = sample.is_array() ? sample : Json::array();
        for (Json& car : cars_) {
            if (!car["shares"].is_array()) car["shares"] = Json::array();
            for (Json& link : car["shares"]) {
                const auto found = link.find("claimable");
                if (found != link.end() && found->is_boolean()) *found = found->get<bool>() ? 1 : 0;
            }
        }
    }

    std::mutex mutex_;
    bool seeded_ = false;
    Json cars_ = Json::array();
};

}  // namespace qv::devserver
