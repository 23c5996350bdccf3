#pragma once
// Alerts raised on demand ("/__control/alert"): each new one is stamped now
// and numbered past every sample event, so the event feed shows it first and
// the background alert check finds something it has not told yet.

#include <cstdint>
#include <mutex>

#include "core/json/Json.h"

namespace qv::devserver {

class RaisedAlerts {
public:
    // The alert as the feed lists it (with its id and time).
    Json raise(Json alert, double nowMs) {
        const std::scoped_lock lock(mutex_);
        alert["id"] = next_++;
        alert["ts"] = nowMs;
        raised_.push_back(alert);
        return alert;
    }
    Json all() const {
        const std::scoped_lock lock(mutex_);
        return raised_;
    }
    void reset() {
        const std::scoped_lock lock(mutex_);
        raised_ = Json::array();
        next_ = kFirstId;
    }

private:
    static constexpr std::int64_t kFirstId = 900'000;
    mutable std::mutex mutex_;
    Json raised_ = Json::array();
    std::int64_t next_ = kFirstId;
};

}  // namespace qv::devserver
