#include "core/store/Preferences.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/store/Store.h"

namespace qv::prefs {

SharedDefaults& suite(Suite which) { return which == Suite::shared ? Store::shared() : Store::standard(); }

bool decoded(const Json* value, bool fallback) { return value && value->is_boolean() ? value->get<bool>() : fallback; }

std::int64_t decoded(const Json* value, std::int64_t fallback) {
    if (!value || !value->is_number()) return fallback;
    if (value->is_number_integer()) return value->get<std::int64_t>();
    const double number = value->get<double>();
    if (!(number > -9.2e18 && number < 9.2e18)) return fallback;
    return static_cast<std::int64_t>(number);
}

double decoded(const Json* value, double fallback) {
    return value && value->is_number() ? value->get<double>() : fallback;
}

std::string decoded(const Json* value, const std::string& fallback) {
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

Text decoded(const Json* value, const Text& fallback) {
    return value && value->is_string() ? Text(value->get<std::string>()) : fallback;
}

Texts decoded(const Json* value, const Texts& fallback) {
    if (!value || !value->is_array()) return fallback;
    Texts texts;
    for (const auto& element : *value)
        if (element.is_string()) texts.push_back(element.get<std::string>());
    return texts;
}

Json decoded(const Json* value, const Json& fallback) { return value ? *value : fallback; }

void Edit::check(Suite which) const {
    if (which != suite_) throw std::logic_error("a key of another suite in one edit");
}

void Edit::removeWhere(std::string_view prefix, const std::function<bool(std::string_view member)>& doomed) {
    std::vector<std::string> names;
    for (auto it = root_.begin(); it != root_.end(); ++it) {
        const std::string& name = it.key();
        if (name.starts_with(prefix) && doomed(std::string_view(name).substr(prefix.size()))) names.push_back(name);
    }
    for (const auto& name : names) root_.erase(name);
}

WriteResult edit(Suite which, std::function<void(Edit&)> change, IfRefused refused) {
    return suite(which).update(
        [which, change = std::move(change)](Json& root) {
            Edit editing(which, root);
            change(editing);
        },
        refused);
}

void setWriteReporter(std::function<void(const WriteResult& result)> reporter) {
    if (!reporter) {
        SharedDefaults::setWriteReporter({});
        return;
    }
    SharedDefaults::setWriteReporter([reporter = std::move(reporter)](const std::filesystem::path&,
                                                                      const WriteResult& result) { reporter(result); });
}

// ---- hearing of changes ------------------------------------------------------

namespace {

std::mutex listenersMutex;
std::map<std::uint64_t, std::shared_ptr<ChangeListener>> listeners;
std::uint64_t lastListener = 0;
// Held while listeners are told, so that a subscription's end waits for a
// call under way; re-entrant for a listener that writes a preference.
std::recursive_mutex tellingMutex;

}  // namespace

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::reset() {
    if (id_ == 0) return;
    std::lock_guard telling(tellingMutex);
    std::lock_guard lock(listenersMutex);
    listeners.erase(std::exchange(id_, 0));
}

Subscription observe(ChangeListener listener) {
    std::lock_guard lock(listenersMutex);
    const std::uint64_t id = ++lastListener;
    listeners.emplace(id, std::make_shared<ChangeListener>(std::move(listener)));
    return Subscription(id);
}

void announce(Suite which, const std::vector<std::string>& keys) {
    std::lock_guard telling(tellingMutex);
    std::vector<std::pair<std::uint64_t, std::shared_ptr<ChangeListener>>> told;
    {
        std::lock_guard lock(listenersMutex);
        told.assign(listeners.begin(), listeners.end());
    }
    for (const auto& [id, listener] : told) {
        {
            // One that an earlier listener ended is not told any more.
            std::lock_guard lock(listenersMutex);
            if (!listeners.contains(id)) continue;
        }
        (*listener)(which, keys);
    }
}

}  // namespace qv::prefs
