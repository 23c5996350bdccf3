#pragma once
// What members change in the settings' car cards, kept until a reset: every
// car's Anti Mold state (seeded from the sample list on first use) and the
// battery baselines they entered, so that a reload shows what was saved.

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/json/Json.h"

namespace qv::devserver {

class CarSettingsBook {
public:
    // Every car's Anti Mold state; `seed` is the sample list on first use.
    Json antiMold(const Json& seed) {
        const std::scoped_lock lock(mutex_);
        return seeded(seed);
    }
    // Applies `change` to the car's state and returns it; absent when the
    // list holds no such car.
    std::optional<Json> changeAntiMold(const Json& seed, const std::string& vin, const Json& change) {
        const std::scoped_lock lock(mutex_);
        for (auto& car : seeded(seed)["cars"]) {
            if (car.value("vin", "") != vin) continue;
            for (const auto& [key, value] : change.items()) car[key] = value;
            return car;
        }
        return std::nullopt;
    }
    void setBaseline(const std::string& vin, Json baseline) {
        const std::scoped_lock lock(mutex_);
        baselines_[vin] = std::move(baseline);
    }
    std::optional<Json> baseline(const std::string& vin) {
        const std::scoped_lock lock(mutex_);
        const auto found = baselines_.find(vin);
        return found == baselines_.end() ? std::nullopt : std::optional<Json>(found->second);
    }
    void reset() {
        const std::scoped_lock lock(mutex_);
        antiMold_.reset();
        baselines_.clear();
    }

private:
    Json& seeded(const Json& seed) {
        if (!antiMold_) antiMold_ = seed.is_object() && seed.contains("cars") ? seed : Json{{"cars", Json::array()}};
        return *antiMold_;
    }

    std::mutex mutex_;
    std::optional<Json> antiMold_;
    std::map<std::string, Json> baselines_;
};

}  // namespace qv::devserver
