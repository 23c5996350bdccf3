#pragma once
// Cache-first loading of server answers by key, in memory and on disk, filed
// under the current session name so that nothing of one session reaches
// another.
//
// `load` is a blocking call for a worker thread: it hands the page the known
// answer through `deliver`, fetches a fresh one when the known one is too old
// (loads of one key join one fetch), stores it, and delivers it again only
// when its bytes differ. The caller marshals `deliver` to its own thread.

#include <any>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/json/Json.h"
#include "core/model/Record.h"
#include "core/task/Cancellation.h"

namespace qv {

// A key is "<kind>|<data>…" ("search|<vin>|<text>"): log lines name the kind
// only.
class ResponseCache {
public:
    // Returns the age in seconds of the data now shown, or absent (no session,
    // cancelled, session changed, or nothing known and the fetch failed).
    template <class T>
    static std::optional<double> load(std::string_view key, double maxAgeSeconds, bool force,
                                      const std::function<T()>& fetch, const std::function<void(const T&)>& deliver);

    // Removes every entry of every session, in memory and on disk.
    static void clearAll();

    // "session-v2|<session name>|<key>", absent while signed out.
    static std::optional<std::string> fullKey(std::string_view key);

    // "abc" -> "3ij4032qvzk23.json": FNV-1a 64 of the key's bytes in base 36.
    static std::string fileName(std::string_view fullKey);
    static std::uint64_t fnv1a64(std::string_view bytes);
    static std::string base36(std::uint64_t value);

    // The folder of the cache files, inside the cache directory of the Store.
    static std::filesystem::path folder();

    // A known answer: its value, age (absent when its time cannot be trusted,
    // e.g. a time in the future after the clock was set back) and bytes.
    struct Found {
        std::any value;
        std::optional<double> age;
        std::string body;
    };

    // The pieces of `load`, type-erased; exposed for tests.
    using Reader = std::function<std::any(const Json&)>;  // throws DecodeError
    using Writer = std::function<Json(const std::any&)>;
    static std::optional<Found> lookup(const std::string& fullKey, const std::type_info& type, const Reader& read,
                                       const Writer& write);
    static std::optional<std::string> store(const std::string& fullKey, const std::any& value, const Writer& write);
    static std::any fetchShared(const std::string& fullKey, const std::type_info& type,
                                const std::function<std::any()>& fetch);

    // "updated 5m ago" for an age above 2 s; absent otherwise.
    static std::optional<std::string> formatUpdatedAgo(std::optional<double> ageSeconds);

private:
    static std::optional<double> loadErased(std::string_view key, double maxAgeSeconds, bool force,
                                            const std::type_info& type, const Reader& read, const Writer& write,
                                            const std::function<std::any()>& fetch,
                                            const std::function<void(const std::any&)>& deliver);
};

template <class T>
std::optional<double> ResponseCache::load(std::string_view key, double maxAgeSeconds, bool force,
                                          const std::function<T()>& fetch,
                                          const std::function<void(const T&)>& deliver) {
    return loadErased(
        key, maxAgeSeconds, force, typeid(T), [](const Json& json) { return std::any(fromJson<T>(json)); },
        [](const std::any& value) { return toJson(std::any_cast<const T&>(value)); },
        [&fetch]() { return std::any(fetch()); },
        [&deliver](const std::any& value) { deliver(std::any_cast<const T&>(value)); });
}

}  // namespace qv
