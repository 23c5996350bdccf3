#pragma once
// The administrator's member list as changed through the people card: taken
// from the sample file at the first read, then kept (added, role changed,
// removed) until a reset. Passwords set here are not kept: the sample server
// only remembers that one was given.

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "Clock.h"
#include "core/json/Json.h"

namespace qv::devserver {

class PeopleBook {
public:
    // The list, seeded from `sample` (the sample file's "users") on first use.
    Json users(const Json& sample) {
        const std::scoped_lock lock(mutex_);
        seed(sample);
        return users_;
    }
    // False when an account with that address exists already.
    bool add(const Json& sample, const std::string& email, const std::string& name, const std::string& role) {
        const std::scoped_lock lock(mutex_);
        seed(sample);
        std::int64_t highest = 0;
        for (const auto& user : users_) {
            if (user.value("email", "") == email) return false;
            highest = std::max<std::int64_t>(highest, user.value("id", std::int64_t{0}));
        }
        users_.push_back(Json{{"id", highest + 1},
                              {"email", email},
                              {"name", name},
                              {"role", role},
                              {"active", 1},
                              {"created_at", nowMs()},
                              {"calls_month", 0},
                              {"usd_month", 0}});
        return true;
    }
    // False when no account has that id.
    bool setRole(const Json& sample, std::int64_t id, const std::string& role) {
        const std::scoped_lock lock(mutex_);
        seed(sample);
        for (auto& user : users_)
            if (user.value("id", std::int64_t{-1}) == id) {
                user["role"] = role;
                return true;
            }
        return false;
    }
    bool contains(const Json& sample, std::int64_t id) {
        const std::scoped_lock lock(mutex_);
        seed(sample);
        for (const auto& user : users_)
            if (user.value("id", std::int64_t{-1}) == id) return true;
        return false;
    }
    bool remove(const Json& sample, std::int64_t id) {
        const std::scoped_lock lock(mutex_);
        seed(sample);
        for (auto it = users_.begin(); it != users_.end(); ++it)
            if (it->value("id", std::int64_t{-1}) == id) {
                users_.erase(it);
                return true;
            }
        return false;
    }
    void reset() {
        const std::scoped_lock lock(mutex_);
        seeded_ = false;
        users_ = Json::array();
    }

private:
    void seed(const Json& sample) {
        if (seeded_) return;
        seeded_ = true;
        users_ = sample.is_array() ? sample : Json::array();
    }

    std::mutex mutex_;
    bool seeded_ = false;
    Json users_ = Json::array();
};

}  // namespace qv::devserver
