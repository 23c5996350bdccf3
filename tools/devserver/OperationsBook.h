#pragma once
// The server operations as the administrator left them: the telemetry
// receiver and each car's streaming, the tunnel with its log, and the
// server's own events that those changes raised. Each document is seeded from
// its sample file on first use and kept until a reset.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/json/Json.h"

namespace qv::devserver {

class OperationsBook {
public:
    // The document `name` after `change`, seeded with `seed()` (an empty
    // object when that is absent) the first time.
    Json change(const std::string& name, const std::function<std::optional<Json>()>& seed,
                const std::function<void(Json&)>& change) {
        const std::scoped_lock lock(mutex_);
        auto found = documents_.find(name);
        if (found == documents_.end()) {
            auto first = seed();
            found = documents_.emplace(name, first && first->is_object() ? *first : Json::object()).first;
        }
        change(found->second);
        return found->second;
    }
    // A server event raised by an operation, newest last.
    void raise(Json event) {
        const std::scoped_lock lock(mutex_);
        event["id"] = nextEventId_++;
        raised_.push_back(std::move(event));
    }
    Json raised() const {
        const std::scoped_lock lock(mutex_);
        return raised_;
    }
    void reset() {
        const std::scoped_lock lock(mutex_);
        documents_.clear();
        raised_ = Json::array();
        nextEventId_ = kFirstEventId;
    }

private:
    static constexpr std::int64_t kFirstEventId = 500'000;
    mutable std::mutex mutex_;
    std::map<std::string, Json> documents_;
    Json raised_ = Json::array();
    std::int64_t nextEventId_ = kFirstEventId;
};

}  // namespace qv::devserver
