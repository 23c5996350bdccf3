#pragma once
// The account settings as members saved them: the saved keys over the sample
// settings, kept until a reset, so that a page shows what was saved when it
// reads the settings or the car list again.

#include <mutex>

#include "core/json/Json.h"

namespace qv::devserver {

class SettingsBook {
public:
    // Keeps every key of `patch` (a key's whole value is replaced).
    void save(const Json& patch) {
        const std::scoped_lock lock(mutex_);
        for (const auto& [key, value] : patch.items()) saved_[key] = value;
    }
    // `settings` with the saved keys laid over it.
    Json over(Json settings) const {
        const std::scoped_lock lock(mutex_);
        if (!settings.is_object()) settings = Json::object();
        for (const auto& [key, value] : saved_.items()) settings[key] = value;
        return settings;
    }
    bool empty() const {
        const std::scoped_lock lock(mutex_);
        return saved_.empty();
    }
    void reset() {
        const std::scoped_lock lock(mutex_);
        saved_ = Json::object();
    }

private:
    mutable std::mutex mutex_;
    Json saved_ = Json::object();
};

}  // namespace qv::devserver
