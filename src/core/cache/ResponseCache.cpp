#include "core/cache/ResponseCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>

#include "core/http/TransportError.h"
#include "core/log/Log.h"
#include "core/net/APIError.h"
#include "core/store/CachedAnswers.h"
#include "core/store/Paths.h"
#include "core/store/Store.h"
#include "core/text/NumberText.h"

namespace qv {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct MemoryEntry {
    double t = 0;                      // wall clock, seconds since 1970 (what the file keeps)
    SteadyClock::time_point storedAt;  // what ages are measured with
    bool ageKnown = true;
    std::any value;
    std::string body;
};

std::mutex memoryMutex;
std::map<std::string, MemoryEntry, std::less<>> memory;

struct InFlight {
    std::shared_future<std::any> result;
    std::uint64_t id = 0;
};
std::mutex inFlightMutex;
std::map<std::string, InFlight, std::less<>> inFlight;
std::uint64_t nextInFlightId = 1;

// The store and the server client report sign-outs and unit changes here; a
// program that links the cache has its answers forgotten then.
const bool forgetsOnReset = (setCachedAnswersReset(&ResponseCache::clearAll), true);

double secondsSince(SteadyClock::time_point then) {
    return std::chrono::duration<double>(SteadyClock::now() - then).count();
}

// Wall-clock age of a file's stamp; absent when the stamp lies in the future
// (a clock set back, or a damaged file), so that it can never look fresh.
std::optional<double> ageOfStamp(double t) {
    double age = nowSince1970() - t;
    if (!std::isfinite(age) || age < 0) return std::nullopt;
    return age;
}

void endInFlight(const std::string& fullKey, std::uint64_t id) {
    std::lock_guard lock(inFlightMutex);
    auto it = inFlight.find(fullKey);
    if (it != inFlight.end() && it->second.id == id) inFlight.erase(it);
}

// The kind of answer a key names: the text before its first "|". What follows
// (a VIN, what the member typed) never reaches a log line.
std::string_view kindOf(std::string_view key) { return key.substr(0, key.find('|')); }

void logTiming(std::string_view key, bool fromCache, SteadyClock::time_point start) {
    const double elapsedMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    log::info("perf",
              std::string(kindOf(key)) + (fromCache ? " cache " : " net ") + fixedNumberText(elapsedMs, 1) + "ms");
}

// Why a fetch failed, without what the server or the caller said about the
// data: a transfer's sentence, an answer's status line and error code.
void logFailure(std::string_view key, const std::exception& error) {
    std::string reason = "failed";
    if (const auto* transport = dynamic_cast<const TransportError*>(&error))
        reason += std::string(": ") + transport->what();
    else if (const auto* answer = dynamic_cast<const APIError*>(&error))
        reason += ": " + (answer->detail().empty() ? std::string("refused") : answer->detail());
    else if (dynamic_cast<const DecodeError*>(&error))
        reason += ": an answer that does not read";
    log::error("perf", std::string(kindOf(key)) + " " + reason);
}

// The bytes of a cache file; absent for anything but a regular file and for
// files beyond any answer's size.
std::optional<std::string> readCacheFile(const std::filesystem::path& path) {
    constexpr off_t kLargest = off_t(256) << 20;
    auto file = paths::readRegularFile(path);
    if (file.state != paths::FileRead::State::read || file.info.st_size > kLargest) return std::nullopt;
    return std::move(file.bytes);
}

bool stillCurrent(const std::string& sessionAtStart) {
    if (isCancelled()) return false;
    auto now = Store::sessionKey();
    return now && *now == sessionAtStart;
}

}  // namespace

std::uint64_t ResponseCache::fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string ResponseCache::base36(std::uint64_t value) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out;
    do {
        out.insert(out.begin(), digits[value % 36]);
        value /= 36;
    } while (value != 0);
    return out;
}

std::string ResponseCache::fileName(std::string_view fullKey) { return base36(fnv1a64(fullKey)) + ".json"; }

std::filesystem::path ResponseCache::folder() { return Store::cacheDir() / "ResponseCache"; }

std::optional<std::string> ResponseCache::fullKey(std::string_view key) {
    auto session = Store::sessionKey();
    if (!session) return std::nullopt;
    return "session-v2|" + *session + "|" + std::string(key);
}

std::optional<ResponseCache::Found> ResponseCache::lookup(const std::string& fullKey, const std::type_info& type,
                                                          const Reader& read, const Writer& write) {
    {
        std::lock_guard lock(memoryMutex);
        auto it = memory.find(fullKey);
        if (it != memory.end() && it->second.value.type() == type) {
            const auto& entry = it->second;
            std::optional<double> age;
            if (entry.ageKnown) age = std::max(0.0, secondsSince(entry.storedAt));
            return Found{entry.value, age, entry.body};
        }
    }
    const auto bytes = readCacheFile(folder() / fileName(fullKey));
    if (!bytes) return std::nullopt;
    try {
        Json envelope = parseJson(*bytes);
        if (!envelope.is_object()) return std::nullopt;
        auto t = envelope.find("t");
        auto v = envelope.find("v");
        if (t == envelope.end() || v == envelope.end() || !t->is_number()) return std::nullopt;
        std::any value = read(*v);
        std::string body = dumpJson(write(value));
        double stamp = t->get<double>();
        auto age = ageOfStamp(stamp);
        MemoryEntry entry{stamp, SteadyClock::now(), age.has_value(), value, body};
        if (age)
            entry.storedAt -= std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(*age));
        {
            std::lock_guard lock(memoryMutex);
            memory.insert_or_assign(fullKey, entry);
        }
        return Found{std::move(value), age, std::move(body)};
    } catch (const std::exception&) {
        // Unreadable or of another shape: a miss; the file stays until replaced.
        return std::nullopt;
    }
}

std::optional<std::string> ResponseCache::store(const std::string& fullKey, const std::any& value,
                                                const Writer& write) {
    std::string body;
    std::string envelope;
    double now = nowSince1970();
    try {
        Json encoded = write(value);
        body = dumpJson(encoded);
        Json file = Json::object();
        file["t"] = now;
        file["v"] = std::move(encoded);
        envelope = dumpJson(file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    {
        std::lock_guard lock(memoryMutex);
        memory.insert_or_assign(fullKey, MemoryEntry{now, SteadyClock::now(), true, value, body});
    }
    paths::ensurePrivateDir(folder());
    paths::writeFileAtomically(folder() / fileName(fullKey), envelope);  // a failed write only costs the disk copy
    return body;
}

std::any ResponseCache::fetchShared(const std::string& fullKey, const std::type_info& type,
                                    const std::function<std::any()>& fetch) {
    std::optional<std::shared_future<std::any>> running;
    {
        std::lock_guard lock(inFlightMutex);
        if (auto it = inFlight.find(fullKey); it != inFlight.end()) running = it->second.result;
    }
    if (running) {
        while (running->wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) throwIfCancelled();
        try {
            std::any value = running->get();
            if (value.type() == type) return value;
        } catch (...) {
            // The joined load failed: this caller tries once with its own fetch.
        }
    }

    std::promise<std::any> promise;
    std::uint64_t id = 0;
    {
        std::lock_guard lock(inFlightMutex);
        id = nextInFlightId++;
        inFlight.insert_or_assign(fullKey, InFlight{promise.get_future().share(), id});
    }
    try {
        std::any value = fetch();
        promise.set_value(value);
        endInFlight(fullKey, id);
        if (value.type() != type) throw std::logic_error("cache type mismatch");
        return value;
    } catch (...) {
        promise.set_exception(std::current_exception());
        endInFlight(fullKey, id);
        throw;
    }
}

std::optional<double> ResponseCache::loadErased(std::string_view key, double maxAgeSeconds, bool force,
                                                const std::type_info& type, const Reader& read, const Writer& write,
                                                const std::function<std::any()>& fetch,
                                                const std::function<void(const std::any&)>& deliver) {
    auto session = Store::sessionKey();
    if (!session) return std::nullopt;
    const std::string full = "session-v2|" + *session + "|" + std::string(key);
    const auto start = SteadyClock::now();

    auto found = lookup(full, type, read, write);
    if (!stillCurrent(*session)) return std::nullopt;
    if (found) {
        deliver(found->value);
        logTiming(key, true, start);
        if (!force && found->age && *found->age < maxAgeSeconds) return *found->age;
    }

    std::any fresh;
    try {
        fresh = fetchShared(full, type, fetch);
    } catch (const Cancelled&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        if (!stillCurrent(*session)) return std::nullopt;
        logFailure(key, error);
        if (!found) return std::nullopt;
        auto again = lookup(full, type, read, write);
        if (!again) return std::nullopt;
        return again->age.value_or(0);
    }
    if (!stillCurrent(*session)) return std::nullopt;
    auto body = store(full, fresh, write);
    if (!stillCurrent(*session)) return std::nullopt;
    if (!found || !body || found->body != *body) deliver(fresh);
    logTiming(key, false, start);
    return 0.0;
}

void ResponseCache::clearAll() {
    {
        std::lock_guard lock(memoryMutex);
        memory.clear();
    }
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder(), error)) {
        std::error_code ignored;
        std::filesystem::remove_all(item.path(), ignored);
    }
}

std::optional<std::string> ResponseCache::formatUpdatedAgo(std::optional<double> ageSeconds) {
    // A damaged stamp can give any age; one that no whole number holds has no label.
    if (!ageSeconds || !(*ageSeconds > 2) || !(*ageSeconds < 9.2e18)) return std::nullopt;
    double age = *ageSeconds;
    auto whole = [](double value) { return std::to_string(static_cast<std::int64_t>(value)); };
    if (age < 60) return "updated " + whole(age) + "s ago";
    if (age < 3600) return "updated " + whole(age / 60) + "m ago";
    return "updated " + whole(age / 3600) + "h ago";
}

}  // namespace qv
