#pragma once
// The cars' notification snoozes as members set them, seeded from the sample
// settings on first use and kept until a reset: each answer carries every
// snooze so far, as the server's does.

#include <mutex>
#include <optional>
#include <string>

#include "core/json/Json.h"

namespace qv::devserver {

class SnoozeBook {
public:
    // Sets `vin`'s end (0 ends its snooze) and returns every snooze.
    Json set(const Json& seed, const std::string& vin, const Json& until) {
        const std::scoped_lock lock(mutex_);
        if (!snoozes_) snoozes_ = seed.is_object() ? seed : Json::object();
        (*snoozes_)[vin] = until;
        return *snoozes_;
    }
    void reset() {
        const std::scoped_lock lock(mutex_);
        snoozes_.reset();
    }

private:
    std::mutex mutex_;
    std::optional<Json> snoozes_;
};

}  // namespace qv::devserver
