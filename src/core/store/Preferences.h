#pragma once
// Typed reads and writes of the keys in PreferenceKeys.h. Reads come from
// memory; a write returns what became of it on the disk (the value holds in
// memory either way, and is written again when the disk recovers, unless the
// caller dropped it: see IfRefused).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/Json.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/SharedDefaults.h"
#include "core/store/WriteResult.h"

namespace qv::prefs {

SharedDefaults& suite(Suite which);

// A stored value as the key's type; a missing value, or one of another type,
// reads as the key's default.
bool decoded(const Json* value, bool fallback);
std::int64_t decoded(const Json* value, std::int64_t fallback);
double decoded(const Json* value, double fallback);
std::string decoded(const Json* value, const std::string& fallback);
Text decoded(const Json* value, const Text& fallback);
Texts decoded(const Json* value, const Texts& fallback);
Json decoded(const Json* value, const Json& fallback);

// What a value is written as; an absent text removes the key.
template <class T>
std::optional<Json> encoded(const T& value) {
    return Json(value);
}
template <>
inline std::optional<Json> encoded(const Text& value) {
    return value ? std::optional<Json>(Json(*value)) : std::nullopt;
}

template <class K>
typename K::Value get(const K& key) {
    const auto found = suite(key.suite).value(key.name);
    return decoded(found ? &*found : nullptr, key.fallback);
}

template <class K>
bool has(const K& key) {
    return suite(key.suite).contains(key.name);
}

// A refused write is kept and written again later, unless `refused` drops
// it (a caller that tells the member it was not saved).
template <class K>
WriteResult set(const K& key, const typename K::Value& value, IfRefused refused = IfRefused::keep) {
    auto json = encoded(value);
    if (!json) return suite(key.suite).remove(key.name, refused);
    return suite(key.suite).set(key.name, std::move(*json), refused);
}

template <class K>
WriteResult remove(const K& key, IfRefused refused = IfRefused::keep) {
    return suite(key.suite).remove(key.name, refused);
}

// Several keys of one suite changed in one write, starting from what the
// disk holds now (under the file lock): counts and lists stay exact when two
// processes change them at once. A change that could not be written yet is
// kept and run again over the disk's values at a later write, after `edit`
// returned: it owns what it reads (captures by value, never by reference).
class Edit {
public:
    Edit(Suite which, Json& root) : suite_(which), root_(root) {}

    template <class K>
    typename K::Value get(const K& key) const {
        check(key.suite);
        const auto found = root_.find(key.name);
        return decoded(found != root_.end() ? &*found : nullptr, key.fallback);
    }
    template <class K>
    void set(const K& key, const typename K::Value& value) {
        check(key.suite);
        if (auto json = encoded(value))
            root_[std::string(key.name)] = std::move(*json);
        else
            root_.erase(std::string(key.name));
    }
    template <class K>
    void remove(const K& key) {
        check(key.suite);
        root_.erase(std::string(key.name));
    }
    // Removes the members of a family that `doomed` picks by their member name.
    template <class T>
    void removeMembers(const KeyFamily<T>& family, const std::function<bool(std::string_view member)>& doomed) {
        check(family.suite);
        removeWhere(family.prefix, doomed);
    }

private:
    void check(Suite which) const;
    void removeWhere(std::string_view prefix, const std::function<bool(std::string_view member)>& doomed);

    Suite suite_;
    Json& root_;
};

WriteResult edit(Suite which, std::function<void(Edit&)> change, IfRefused refused = IfRefused::keep);

// Told of every write of either suite that failed, and of the first that
// succeeds after a failure; on the writing thread (the store's watcher
// retries on a thread of its own). None removes the reporter.
void setWriteReporter(std::function<void(const WriteResult& result)> reporter);

// ---- hearing of changes ------------------------------------------------------
// A listener hears of the keys whose values changed in a suite, by a write of
// this process or one taken in from another process by the file watcher: on
// the thread that noticed (the writer's or the watcher's), never under a
// suite's lock. The application hands them to its main thread
// (app/model/PreferenceEvents.h).

using ChangeListener = std::function<void(Suite which, const std::vector<std::string>& keys)>;

// Listens while it lives; its end waits for a call under way on another thread.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::uint64_t id) : id_(id) {}
    Subscription(Subscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { reset(); }
    void reset();
    explicit operator bool() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

[[nodiscard]] Subscription observe(ChangeListener listener);

// One key (or one member of a family): `changed` runs after each change of its value.
template <class K>
[[nodiscard]] Subscription observe(const K& key, std::function<void()> changed) {
    return observe([name = std::string(key.name), which = key.suite, changed = std::move(changed)](
                       Suite suite, const std::vector<std::string>& keys) {
        if (suite != which) return;
        for (const auto& changedKey : keys)
            if (changedKey == name) return changed();
    });
}

// The store tells what its suites took in or wrote.
void announce(Suite which, const std::vector<std::string>& keys);

}  // namespace qv::prefs
