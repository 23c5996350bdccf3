#include "core/store/Store.h"

#include <atomic>
#include <map>

#include "core/BuildConfig.h"
#include "core/store/CachedAnswers.h"
#include "core/store/Paths.h"
#include "core/url/ServerAddress.h"

namespace qv {
namespace {

constexpr std::string_view kServerURLKey = "serverURL";
constexpr std::string_view kGenerationKey = "sessionGeneration";
constexpr std::string_view kLegacySessionKey = "sessionCookie";
constexpr std::string_view kLegacyBackKey = "backCookie";

struct CookieEntry {
    std::optional<std::string> value;
    std::chrono::steady_clock::time_point storedAt;
    std::int64_t generation = 0;
};

struct State {
    explicit State(Store::Config config)
        : shared(config.configDir / "group.json"),
          standard(config.configDir / "app.json"),
          cacheDir(config.cacheDir.empty() ? config.configDir.parent_path() / "cache" : config.cacheDir),
          secrets(std::move(config.secrets)),
          group(std::move(config.keyringGroup)) {}

    SharedDefaults shared;
    SharedDefaults standard;
    std::filesystem::path cacheDir;
    std::shared_ptr<SecretStore> secrets;
    std::optional<std::string> group;

    std::mutex cookieCacheMutex;  // not re-entrant; held across keychain calls only while replacing
    std::map<std::string, CookieEntry, std::less<>> cookieCache;

    std::mutex fallbackMutex;  // values the secret store refused, for this process only
    std::map<std::string, std::string, std::less<>> memoryFallback;
};

std::mutex stateMutex;
std::shared_ptr<State> currentState;
std::atomic<Store::SteadyNow> steadyNow{&std::chrono::steady_clock::now};

State& state() {
    std::lock_guard lock(stateMutex);
    if (!currentState) {
        Store::Config config;
        config.configDir = paths::configDir();
        config.cacheDir = paths::cacheDir();
        currentState = std::make_shared<State>(std::move(config));
    }
    if (!currentState->secrets) {
        currentState->secrets = makeSecretServiceStore();
        if (!currentState->secrets) currentState->secrets = std::make_shared<MemorySecretStore>();
    }
    if (!currentState->group) currentState->group = build::keyringGroup;
    return *currentState;
}

bool groupConfigured(const std::optional<std::string>& group) {
    return group && !group->empty() && group->find("$(") == std::string::npos;
}

std::optional<std::string> fallbackValue(std::string_view name) {
    auto& s = state();
    std::lock_guard lock(s.fallbackMutex);
    auto it = s.memoryFallback.find(name);
    if (it == s.memoryFallback.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

void setFallback(std::string_view name, const std::optional<std::string>& value) {
    auto& s = state();
    std::lock_guard lock(s.fallbackMutex);
    if (value)
        s.memoryFallback.insert_or_assign(std::string(name), *value);
    else if (auto it = s.memoryFallback.find(name); it != s.memoryFallback.end())
        s.memoryFallback.erase(it);
}

void keychainDelete(std::string_view name) {
    for (const auto& query : Store::keychainQueries(name)) state().secrets->remove(query);
}

// The stored value of a cookie: secret store, then this process's fallback,
// then a legacy clear-text copy, which moves into the secret store.
std::optional<std::string> loadCookie(std::string_view name, std::string_view legacyKey) {
    if (auto value = Store::keychainRead(name)) return value;
    if (auto value = fallbackValue(name)) return value;
    auto legacy = Store::shared().string(legacyKey);
    if (!legacy || legacy->empty()) return std::nullopt;
    if (Store::keychainWrite(name, *legacy)) {
        Store::shared().remove(legacyKey);
    } else {
        setFallback(name, legacy);
    }
    return legacy;
}

// Stores a cookie value, or removes it. Never writes it in clear text.
void storeCookie(std::string_view name, std::string_view legacyKey, const std::optional<std::string>& value) {
    if (value && !value->empty()) {
        if (Store::keychainWrite(name, *value))
            setFallback(name, std::nullopt);
        else
            setFallback(name, value);
    } else {
        keychainDelete(name);
        setFallback(name, std::nullopt);
    }
    // An older clear-text copy must never come back.
    if (Store::shared().contains(legacyKey)) Store::shared().remove(legacyKey);
}

void putCacheEntry(State& s, std::string_view name, const std::optional<std::string>& value) {
    s.cookieCache.insert_or_assign(std::string(name),
                                   CookieEntry{value, steadyNow.load()(), Store::sessionGeneration()});
}

}  // namespace

double nowSince1970() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Store::configure(Config config) {
    auto next = std::make_shared<State>(std::move(config));
    std::lock_guard lock(stateMutex);
    currentState = std::move(next);
}

SharedDefaults& Store::shared() { return state().shared; }
SharedDefaults& Store::standard() { return state().standard; }
SecretStore& Store::secrets() { return *state().secrets; }
const std::filesystem::path& Store::cacheDir() { return state().cacheDir; }
bool Store::secretsPersistent() { return state().secrets->persistent(); }

void Store::setSteadyClockForTesting(SteadyNow now) { steadyNow = now ? now : &std::chrono::steady_clock::now; }

// ---- server address and generation ------------------------------------

std::optional<std::string> Store::serverURL() { return shared().string(kServerURLKey); }

std::int64_t Store::sessionGeneration() { return shared().integer(kGenerationKey); }

void Store::bumpSessionGeneration() {
    shared().update([](Json& root) {
        std::int64_t current = 0;
        if (auto it = root.find(kGenerationKey); it != root.end() && it->is_number()) {
            current = it->is_number_integer() ? it->get<std::int64_t>() : static_cast<std::int64_t>(it->get<double>());
        }
        root[std::string(kGenerationKey)] = current + 1;
    });
}

namespace {

std::mutex overrideMutex;
std::optional<ServerAddress> serverOverride;

std::optional<ServerAddress> storedServer() {
    auto text = Store::serverURL();
    return text ? ServerAddress::parse(*text) : std::nullopt;
}

}  // namespace

std::optional<ServerAddress> Store::buildDefaultServer() { return ServerAddress::parse(build::serverURL); }

std::optional<ServerAddress> Store::givenServer() {
    {
        std::lock_guard lock(overrideMutex);
        if (serverOverride) return serverOverride;
    }
    return buildDefaultServer();
}

std::optional<ServerAddress> Store::server() {
    {
        std::lock_guard lock(overrideMutex);
        if (serverOverride) return serverOverride;
    }
    if (auto stored = storedServer()) return stored;
    return buildDefaultServer();
}

void Store::setServerOverride(const std::optional<std::string>& url) {
    std::lock_guard lock(overrideMutex);
    serverOverride = url ? ServerAddress::parse(*url) : std::nullopt;
}

bool Store::sessionServerInForce() {
    const auto stored = storedServer();
    const auto inForce = server();
    return stored && inForce && stored->sameOrigin(*inForce);
}

void Store::setServerURL(const std::optional<std::string>& url) {
    auto oldAddress = serverURL() ? ServerAddress::parse(*serverURL()) : std::nullopt;
    auto newAddress = url ? ServerAddress::parse(*url) : std::nullopt;
    if (newAddress)
        shared().set(kServerURLKey, newAddress->text());
    else
        shared().remove(kServerURLKey);

    bool changed = oldAddress.has_value() != newAddress.has_value() ||
                   (oldAddress && newAddress && oldAddress->text() != newAddress->text());
    if (!changed) return;
    // Cookies belong to the server that set them: another origin never gets them.
    bool otherOrigin = oldAddress && (!newAddress || !oldAddress->sameOrigin(*newAddress));
    if (otherOrigin) {
        storeCookie(kSessionCookie, kLegacySessionKey, std::nullopt);
        storeCookie(kBackCookie, kLegacyBackKey, std::nullopt);
    }
    bumpSessionGeneration();
    if (otherOrigin) {
        cacheCookie(kSessionCookie, std::nullopt);
        cacheCookie(kBackCookie, std::nullopt);
    }
}

// ---- secret store ------------------------------------------------------

std::vector<SecretAttributes> Store::keychainQueries(std::string_view name) {
    SecretAttributes base{{"service", std::string(kSecretService)}, {"account", std::string(name)}};
    std::vector<SecretAttributes> queries;
    const auto& group = state().group;
    if (groupConfigured(group)) {
        auto grouped = base;
        grouped["group"] = *group;
        queries.push_back(std::move(grouped));
    }
    queries.push_back(std::move(base));
    return queries;
}

std::optional<std::string> Store::keychainRead(std::string_view name) {
    for (const auto& query : keychainQueries(name)) {
        auto value = state().secrets->read(query);
        if (value && !value->empty()) return value;
    }
    return std::nullopt;
}

bool Store::keychainWrite(std::string_view name, const std::string& value) {
    for (const auto& query : keychainQueries(name)) {
        if (state().secrets->write(query, value)) return true;
    }
    return false;
}

// ---- cookie cache ------------------------------------------------------

std::optional<Store::CookieHit> Store::cachedCookie(std::string_view name) {
    auto& s = state();
    std::lock_guard lock(s.cookieCacheMutex);
    auto it = s.cookieCache.find(name);
    if (it == s.cookieCache.end()) return std::nullopt;
    // A steady clock: setting the wall clock back cannot stretch the window.
    auto age = steadyNow.load()() - it->second.storedAt;
    if (age >= kCookieCacheLifetime) return std::nullopt;
    if (it->second.generation != sessionGeneration()) return std::nullopt;
    return CookieHit{it->second.value};
}

void Store::cacheCookie(std::string_view name, const std::optional<std::string>& value) {
    auto& s = state();
    std::lock_guard lock(s.cookieCacheMutex);
    putCacheEntry(s, name, value);
}

// ---- cookies -----------------------------------------------------------

std::optional<std::string> Store::loadSessionCookie() { return loadCookie(kSessionCookie, kLegacySessionKey); }

std::optional<std::string> Store::sessionCookie() {
    if (auto hit = cachedCookie(kSessionCookie)) return hit->value;
    auto value = loadSessionCookie();
    cacheCookie(kSessionCookie, value);
    return value;
}

std::optional<std::string> Store::backCookie() {
    if (auto hit = cachedCookie(kBackCookie)) return hit->value;
    auto value = loadCookie(kBackCookie, kLegacyBackKey);
    cacheCookie(kBackCookie, value);
    return value;
}

void Store::writeSessionCookie(const std::optional<std::string>& value) {
    storeCookie(kSessionCookie, kLegacySessionKey, value);
}

bool Store::replaceSessionCookieIfCurrent(const std::optional<std::string>& newValue, const std::string& expected) {
    auto& s = state();
    std::lock_guard lock(s.cookieCacheMutex);
    auto stored = loadSessionCookie();
    if (!stored || *stored != expected) return false;
    writeSessionCookie(newValue);
    std::optional<std::string> kept = newValue && !newValue->empty() ? newValue : std::nullopt;
    if (!kept) bumpSessionGeneration();
    putCacheEntry(s, kSessionCookie, kept);
    return true;
}

void Store::setBackCookie(const std::optional<std::string>& value) {
    std::optional<std::string> kept = value && !value->empty() ? value : std::nullopt;
    storeCookie(kBackCookie, kLegacyBackKey, kept);
    bumpSessionGeneration();
    cacheCookie(kBackCookie, kept);
}

bool Store::isSignedIn() { return sessionServerInForce() && sessionCookie().has_value(); }

std::optional<std::string> Store::sessionKey() {
    if (!isSignedIn()) return std::nullopt;
    return *serverURL() + "|" + std::to_string(sessionGeneration());
}

// ---- per-car keys ------------------------------------------------------

std::optional<double> Store::batteryFetchedAt(std::string_view vin) {
    double seconds = shared().number("batteryFetchedAt." + std::string(vin));
    if (!(seconds > 0)) return std::nullopt;
    return seconds;
}

void Store::setBatteryFetchedAt(std::string_view vin, double secondsSince1970) {
    shared().set("batteryFetchedAt." + std::string(vin), secondsSince1970);
}

bool Store::hasWidgetSnapshot(std::string_view key) {
    return shared().contains("cache.widget.snap." + std::string(key));
}

void Store::setWidgetRefreshedAt(std::string_view key, double secondsSince1970) {
    shared().set("cache.widget.refresh." + std::string(key), secondsSince1970);
}

namespace {

bool isCacheKey(std::string_view key) { return key.starts_with("cache.") || key.starts_with("widget.snap."); }

}  // namespace

void Store::purgeCacheKeys(const std::set<std::string>& fragments) {
    if (fragments.empty()) return;
    shared().update([&](Json& root) {
        std::vector<std::string> doomed;
        for (auto it = root.begin(); it != root.end(); ++it) {
            const std::string& key = it.key();
            if (!isCacheKey(key)) continue;
            for (const auto& fragment : fragments) {
                if (key.find(fragment) != std::string::npos) {
                    doomed.push_back(key);
                    break;
                }
            }
        }
        for (const auto& key : doomed) root.erase(key);
    });
}

// ---- sign-out ----------------------------------------------------------

void Store::resetForSignOut() {
    writeSessionCookie(std::nullopt);
    bumpSessionGeneration();
    cacheCookie(kSessionCookie, std::nullopt);
    resetCachedAnswers();
    shared().set("credentialSource", "wrist");
    setBackCookie(std::nullopt);
    shared().update([](Json& root) {
        root["lastEventTs"] = 0;
        root["isDemo"] = false;
        root["notifyMinSeverity"] = "none";
        root["notifyMutedVins"] = Json::array();
        root["notifyDisabledRules"] = Json::array({"automationRan"});
        root["notifyChannel"] = "push";
        root["notifySound"] = "quorvel";
        root["notifyVolume"] = "normal";
        root["apnsRegisteredAt"] = 0;
        root["apnsServerReady"] = false;
        root.erase("recentPushedEventIds");
        std::vector<std::string> doomed;
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (isCacheKey(it.key())) doomed.push_back(it.key());
        }
        for (const auto& key : doomed) root.erase(key);
        root["snapshotTakenAt"] = 0;
        root.erase("selectedVIN");
        // A place left for the member who signed out is not the next one's.
        root.erase("pendingDestination");
        root["pendingDestinationAt"] = 0;
    });
}

}  // namespace qv
