#pragma once
// The car maker's side as the members left it: the connected accounts with
// their cars and developer applications, the server's public domain and
// partner registration, and the set-up state the car list carries (which a
// test or a sign-in moves on). Seeded from the sample files on first use and
// kept until a reset.

#include <functional>
#include <mutex>
#include <optional>

#include "core/json/Json.h"

namespace qv::devserver {

class TeslaBook {
public:
    // The accounts document ("accounts", "domain", "redirect_mode", …) after
    // `change`, seeded with `seed()` the first time.
    Json accounts(const std::function<std::optional<Json>()>& seed, const std::function<void(Json&)>& change = {}) {
        const std::scoped_lock lock(mutex_);
        if (!accounts_) {
            auto first = seed();
            accounts_ = first && first->is_object() ? *first : Json::object();
            if (!(*accounts_)["accounts"].is_array()) (*accounts_)["accounts"] = Json::array();
        }
        if (change) change(*accounts_);
        return *accounts_;
    }

    // The set-up state; absent until something changed it (the car list
    // then carries its sample's).
    std::optional<Json> setup() const {
        const std::scoped_lock lock(mutex_);
        return setup_;
    }
    Json changeSetup(const std::function<std::optional<Json>()>& seed, const std::function<void(Json&)>& change) {
        const std::scoped_lock lock(mutex_);
        if (!setup_) {
            auto first = seed();
            setup_ = first && first->is_object() ? *first : Json::object();
        }
        change(*setup_);
        return *setup_;
    }

    // Whether a key check pairs the car it asks about (a test turns it off to
    // keep the key missing).
    bool keysPairOnCheck() const {
        const std::scoped_lock lock(mutex_);
        return keysPair_;
    }
    void setKeysPairOnCheck(bool pair) {
        const std::scoped_lock lock(mutex_);
        keysPair_ = pair;
    }

    void reset() {
        const std::scoped_lock lock(mutex_);
        accounts_.reset();
        setup_.reset();
        keysPair_ = true;
    }

private:
    mutable std::mutex mutex_;
    std::optional<Json> accounts_;
    std::optional<Json> setup_;
    bool keysPair_ = true;
};

}  // namespace qv::devserver
