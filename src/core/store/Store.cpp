#include "core/store/Store.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "core/BuildConfig.h"
#include "core/store/CacheFiles.h"
#include "core/store/CachedAnswers.h"
#include "core/store/Paths.h"
#include "core/store/Preferences.h"
#include "core/url/ServerAddress.h"

namespace qv {
namespace {

// Cached answers of earlier versions, kept in the preferences; now in the cache folder.
bool isOldCacheKey(std::string_view key) { return key.starts_with("cache.") || key.starts_with("widget.snap."); }

// Once per process: a write past the file size limit is an ordinary failure
// (EFBIG) rather than the end of the process.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// A cookie as kept, with the origin of the server that issued it.
struct KeptCookie {
    std::string value;
    std::optional<std::string> origin;
};

struct CookieEntry {
    std::optional<std::string> value;
    std::optional<std::string> origin;  // of the server in force when it was cached
    std::chrono::steady_clock::time_point storedAt;
    std::int64_t generation = 0;
};

struct State {
    explicit State(Store::Config config)
        : shared(config.configDir / "group.json",
                 [](const std::vector<std::string>& keys) { prefs::announce(prefs::Suite::shared, keys); }),
          standard(config.configDir / "app.json",
                   [](const std::vector<std::string>& keys) { prefs::announce(prefs::Suite::app, keys); }),
          cacheDir(config.cacheDir.empty() ? config.configDir.parent_path() / "cache" : config.cacheDir),
          secrets(std::move(config.secrets)),
          group(std::move(config.keyringGroup)) {}

    SharedDefaults shared;
    SharedDefaults standard;
    std::filesystem::path cacheDir;
    std::shared_ptr<SecretStore> secrets;  // set under stateMutex, never replaced
    std::optional<std::string> group;

    // The secret store made and the session read on a worker (`Store::preload`):
    // the keyring's round trips overlap the window's start. Everyone else waits
    // for the whole of it before touching a secret, so no read or write of theirs
    // crosses it.
    std::shared_future<void> prefetch;
    std::thread::id prefetchThread;
    bool sessionReadLater = false;  // under stateMutex: the read waits for `readSessionAhead`
    // Something has been learnt of the session in this run: read or written.
    std::atomic<bool> sessionAnswered{false};

    std::mutex cookieCacheMutex;  // not re-entrant; held across keychain calls only while replacing
    std::map<std::string, CookieEntry, std::less<>> cookieCache;

    std::mutex fallbackMutex;  // values the secret store refused, for this process only
    std::map<std::string, KeptCookie, std::less<>> memoryFallback;
};

std::mutex stateMutex;
std::shared_ptr<State> currentState;

std::mutex overrideMutex;
std::optional<ServerAddress> serverOverride;
std::atomic<Store::SteadyNow> steadyNow{&std::chrono::steady_clock::now};

// What a killed run left behind: half-written temporary files, and caches
// that earlier versions kept among the preferences.
void tidy(State& s) {
    paths::removeLeftoverTemporaries(s.shared.file().parent_path());
    paths::removeLeftoverTemporaries(s.cacheDir);
    cachefiles::adoptEarlierNames(s.cacheDir / "kept");
    const auto keys = s.shared.keys();
    if (std::none_of(keys.begin(), keys.end(), [](const std::string& key) { return isOldCacheKey(key); })) return;
    s.shared.update([](Json& root) {
        std::vector<std::string> doomed;
        for (auto it = root.begin(); it != root.end(); ++it)
            if (isOldCacheKey(it.key())) doomed.push_back(it.key());
        for (const auto& key : doomed) root.erase(key);
    });
}

State& state() {
    std::lock_guard lock(stateMutex);
    if (!currentState) {
        ignoreFileSizeSignal();
        Store::Config config;
        config.configDir = paths::configDir();
        config.cacheDir = paths::cacheDir();
        currentState = std::make_shared<State>(std::move(config));
        tidy(*currentState);
    }
    if (!currentState->group) currentState->group = build::keyringGroup;
    return *currentState;
}

std::shared_ptr<SecretStore> makeSecrets() {
    std::shared_ptr<SecretStore> made = makeSecretServiceStore();
    return made ? made : std::make_shared<MemorySecretStore>();
}

// Waits for a session read under way on a worker, unless called by it.
void awaitPrefetch(State& s) {
    std::shared_future<void> pending;
    {
        std::lock_guard lock(stateMutex);
        if (s.prefetchThread == std::this_thread::get_id()) return;
        pending = s.prefetch;
    }
    if (pending.valid()) pending.wait();
}

// The keyring connected to and the session read on a worker; called under
// stateMutex. The state outlives the worker: replacing it, or its end, waits
// for it first.
void startPrefetch(State& s) {
    s.prefetch = std::async(std::launch::async, [s = &s] {
                     bool made = false;
                     {
                         std::lock_guard inner(stateMutex);
                         s->prefetchThread = std::this_thread::get_id();
                         made = s->secrets != nullptr;  // a secret asked for before this read began
                     }
                     if (!made) {
                         // Made outside the lock: the preferences stay free meanwhile.
                         auto secrets = makeSecrets();
                         std::lock_guard inner(stateMutex);
                         if (!s->secrets) s->secrets = std::move(secrets);
                     }
                     // What the start asks first: the answer waits in the cookie cache.
                     if (Store::sessionServerInForce()) Store::sessionCookie();
                 }).share();
}

std::optional<KeptCookie> fallbackValue(std::string_view name);

// What has been learnt of the session: from now on `isSignedIn` asks the
// cookie cache, and the note says what the next run will find in the keyring
// (nothing, when no keyring keeps it past this process, or when the keyring
// refused it and it lives in this process's memory only).
void noteSession(State& s, bool held) {
    s.sessionAnswered = true;
    bool persistent = false;
    {
        std::lock_guard lock(stateMutex);
        persistent = s.secrets && s.secrets->persistent();
    }
    const bool kept = held && persistent && !fallbackValue(Store::kSessionCookie);
    if (prefs::has(prefs::sessionKept) && prefs::get(prefs::sessionKept) == kept) return;
    prefs::set(prefs::sessionKept, kept);
}

SecretStore& secretsOf(State& s) {
    awaitPrefetch(s);
    std::lock_guard lock(stateMutex);
    if (!s.secrets) s.secrets = makeSecrets();
    return *s.secrets;
}

bool groupConfigured(const std::optional<std::string>& group) {
    return group && !group->empty() && group->find("$(") == std::string::npos;
}

std::optional<ServerAddress> storedServer() {
    auto text = prefs::get(prefs::serverURL);
    return text ? ServerAddress::parse(*text) : std::nullopt;
}

std::optional<std::string> originOf(const std::optional<ServerAddress>& address) {
    return address ? std::optional<std::string>(address->origin()) : std::nullopt;
}

// The origin the kept session must come from: the stored server's, the one
// the session belongs to. (A run pointed at another server sends no cookie
// at all: `sessionServerInForce`.)
std::optional<std::string> sessionOrigin() { return originOf(storedServer()); }

std::optional<KeptCookie> fallbackValue(std::string_view name) {
    auto& s = state();
    std::lock_guard lock(s.fallbackMutex);
    auto it = s.memoryFallback.find(name);
    if (it == s.memoryFallback.end() || it->second.value.empty()) return std::nullopt;
    return it->second;
}

void setFallback(std::string_view name, const std::optional<KeptCookie>& cookie) {
    auto& s = state();
    std::lock_guard lock(s.fallbackMutex);
    if (cookie)
        s.memoryFallback.insert_or_assign(std::string(name), *cookie);
    else if (auto it = s.memoryFallback.find(name); it != s.memoryFallback.end())
        s.memoryFallback.erase(it);
}

void keychainDelete(std::string_view name) {
    for (const auto& query : Store::keychainQueries(name)) secretsOf(state()).remove(query);
}

// The keyring's item of a cookie, with the origin it was stored for. An item
// of an earlier version carries none: it belonged to the stored server, and
// is stored again with that origin.
std::optional<KeptCookie> keychainFind(std::string_view name) {
    for (const auto& query : Store::keychainQueries(name)) {
        for (auto& item : secretsOf(state()).find(query)) {
            if (item.secret.empty()) continue;
            if (auto origin = item.attributes.find(std::string(Store::kOriginAttribute));
                origin != item.attributes.end())
                return KeptCookie{std::move(item.secret), origin->second};
            KeptCookie kept{std::move(item.secret), originOf(storedServer())};
            if (kept.origin && !Store::keychainWrite(name, kept.value, kept.origin)) setFallback(name, kept);
            return kept;
        }
    }
    return std::nullopt;
}

// The stored value of a cookie, whatever server it belongs to: secret store,
// then this process's fallback, then a legacy clear-text copy of the stored
// server's, which moves into the secret store. A clear-text copy beside the
// secret store's (an earlier version wrote both) goes too.
std::optional<KeptCookie> keptCookie(std::string_view name, const prefs::Key<prefs::Text>& legacyKey) {
    if (auto kept = keychainFind(name)) {
        if (prefs::has(legacyKey)) prefs::remove(legacyKey);
        return kept;
    }
    if (auto kept = fallbackValue(name)) return kept;
    auto legacy = prefs::get(legacyKey);
    if (!legacy || legacy->empty()) return std::nullopt;
    KeptCookie kept{*legacy, originOf(storedServer())};
    if (Store::keychainWrite(name, kept.value, kept.origin)) {
        prefs::remove(legacyKey);
    } else {
        setFallback(name, kept);
    }
    return kept;
}

// The cookie of the server in force: one issued by another server is never
// sent (a sign-in whose address the disk refused pairs the old address with
// the new server's cookie at the next start).
std::optional<std::string> loadCookie(std::string_view name, const prefs::Key<prefs::Text>& legacyKey) {
    auto kept = keptCookie(name, legacyKey);
    if (!kept || kept->origin != sessionOrigin()) return std::nullopt;
    return std::move(kept->value);
}

// Stores a cookie value of the server in force, or removes it. Never writes
// it in clear text.
void storeCookie(std::string_view name, const prefs::Key<prefs::Text>& legacyKey,
                 const std::optional<std::string>& value) {
    if (value && !value->empty()) {
        const auto origin = sessionOrigin();
        if (Store::keychainWrite(name, *value, origin))
            setFallback(name, std::nullopt);
        else
            setFallback(name, KeptCookie{*value, origin});
    } else {
        keychainDelete(name);
        setFallback(name, std::nullopt);
    }
    // An older clear-text copy must never come back.
    if (prefs::has(legacyKey)) prefs::remove(legacyKey);
}

void putCacheEntry(State& s, std::string_view name, const std::optional<std::string>& value) {
    s.cookieCache.insert_or_assign(std::string(name),
                                   CookieEntry{value, sessionOrigin(), steadyNow.load()(), Store::sessionGeneration()});
}

}  // namespace

double nowSince1970() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Store::configure(Config config) {
    ignoreFileSizeSignal();
    {
        std::shared_ptr<State> previous;
        {
            std::lock_guard lock(stateMutex);
            previous = currentState;
        }
        if (previous) awaitPrefetch(*previous);
    }
    auto next = std::make_shared<State>(std::move(config));
    tidy(*next);
    std::lock_guard lock(stateMutex);
    currentState = std::move(next);
}

SharedDefaults& Store::shared() { return state().shared; }
SharedDefaults& Store::standard() { return state().standard; }

void Store::preload(SessionRead read) {
    shared().preload();
    standard().preload();
    auto& s = state();
    std::lock_guard lock(stateMutex);
    if (read == SessionRead::later) {
        s.sessionReadLater = true;
        return;
    }
    if (!s.prefetch.valid()) startPrefetch(s);
}

void Store::readSessionAhead() {
    auto& s = state();
    std::lock_guard lock(stateMutex);
    if (!s.prefetch.valid()) startPrefetch(s);
}

bool Store::sessionFromNote() {
    auto& s = state();
    if (s.sessionAnswered) return false;  // every call once the keyring was read
    {
        std::lock_guard lock(stateMutex);
        if (!s.sessionReadLater) return false;
    }
    return !s.sessionAnswered && prefs::has(prefs::sessionKept);
}
SecretStore& Store::secrets() { return secretsOf(state()); }
const std::filesystem::path& Store::cacheDir() { return state().cacheDir; }
bool Store::secretsPersistent() { return secretsOf(state()).persistent(); }
bool Store::sessionRemembered() {
    return secretsPersistent() && sessionCookie().has_value() && !fallbackValue(kSessionCookie);
}

void Store::setSteadyClockForTesting(SteadyNow now) { steadyNow = now ? now : &std::chrono::steady_clock::now; }

// ---- server address and generation ------------------------------------

std::optional<std::string> Store::serverURL() { return prefs::get(prefs::serverURL); }

std::int64_t Store::sessionGeneration() { return prefs::get(prefs::sessionGeneration); }

WriteResult Store::bumpSessionGeneration() {
    return prefs::edit(prefs::Suite::shared, [](prefs::Edit& edit) {
        edit.set(prefs::sessionGeneration, edit.get(prefs::sessionGeneration) + 1);
    });
}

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

WriteResult Store::setServerURL(const std::optional<std::string>& url) {
    auto oldAddress = serverURL() ? ServerAddress::parse(*serverURL()) : std::nullopt;
    auto newAddress = url ? ServerAddress::parse(*url) : std::nullopt;
    // Held in memory whatever the disk does: the calls that follow go to this address.
    const WriteResult stored =
        prefs::set(prefs::serverURL, newAddress ? prefs::Text(newAddress->text()) : std::nullopt);

    bool changed = oldAddress.has_value() != newAddress.has_value() ||
                   (oldAddress && newAddress && oldAddress->text() != newAddress->text());
    if (!changed) return stored;
    // Cookies belong to the server that set them: another origin never gets them.
    bool otherOrigin = oldAddress && (!newAddress || !oldAddress->sameOrigin(*newAddress));
    if (otherOrigin) {
        storeCookie(kSessionCookie, prefs::legacySessionCookie, std::nullopt);
        storeCookie(kBackCookie, prefs::legacyBackCookie, std::nullopt);
    }
    const WriteResult bumped = bumpSessionGeneration();
    if (otherOrigin) {
        cacheCookie(kSessionCookie, std::nullopt);
        cacheCookie(kBackCookie, std::nullopt);
    }
    return stored ? bumped : stored;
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
        auto value = secretsOf(state()).read(query);
        if (value && !value->empty()) return value;
    }
    return std::nullopt;
}

bool Store::keychainWrite(std::string_view name, const std::string& value, const std::optional<std::string>& origin) {
    // One item per cookie: the one of another origin goes first (a write
    // replaces only the item with exactly the same attributes).
    keychainDelete(name);
    for (auto query : keychainQueries(name)) {
        if (origin) query.emplace(std::string(kOriginAttribute), *origin);
        if (secretsOf(state()).write(query, value)) return true;
    }
    return false;
}

bool Store::keychainWrite(std::string_view name, const std::string& value) {
    return keychainWrite(name, value, sessionOrigin());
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
    if (it->second.origin != sessionOrigin()) return std::nullopt;
    return CookieHit{it->second.value};
}

void Store::cacheCookie(std::string_view name, const std::optional<std::string>& value) {
    auto& s = state();
    {
        std::lock_guard lock(s.cookieCacheMutex);
        putCacheEntry(s, name, value);
    }
    if (name == kSessionCookie) noteSession(s, value.has_value());
}

// ---- cookies -----------------------------------------------------------

std::optional<std::string> Store::loadSessionCookie() { return loadCookie(kSessionCookie, prefs::legacySessionCookie); }

std::optional<std::string> Store::sessionCookie() {
    awaitPrefetch(state());
    if (auto hit = cachedCookie(kSessionCookie)) return hit->value;
    auto value = loadSessionCookie();
    cacheCookie(kSessionCookie, value);
    return value;
}

std::optional<std::string> Store::backCookie() {
    if (auto hit = cachedCookie(kBackCookie)) return hit->value;
    auto value = loadCookie(kBackCookie, prefs::legacyBackCookie);
    cacheCookie(kBackCookie, value);
    return value;
}

void Store::writeSessionCookie(const std::optional<std::string>& value) {
    storeCookie(kSessionCookie, prefs::legacySessionCookie, value);
}

bool Store::replaceSessionCookieIfCurrent(const std::optional<std::string>& newValue, const std::string& expected) {
    auto& s = state();
    std::optional<std::string> kept;
    {
        std::lock_guard lock(s.cookieCacheMutex);
        auto stored = loadSessionCookie();
        if (!stored || *stored != expected) return false;
        writeSessionCookie(newValue);
        kept = newValue && !newValue->empty() ? newValue : std::nullopt;
        if (!kept) bumpSessionGeneration();
        putCacheEntry(s, kSessionCookie, kept);
    }
    noteSession(s, kept.has_value());
    return true;
}

void Store::setBackCookie(const std::optional<std::string>& value) {
    std::optional<std::string> kept = value && !value->empty() ? value : std::nullopt;
    storeCookie(kBackCookie, prefs::legacyBackCookie, kept);
    bumpSessionGeneration();
    cacheCookie(kBackCookie, kept);
}

std::optional<std::string> Store::sessionOriginElsewhere() {
    auto kept = keptCookie(kSessionCookie, prefs::legacySessionCookie);
    if (!kept || !kept->origin || kept->origin == sessionOrigin()) return std::nullopt;
    return kept->origin;
}

bool Store::isSignedIn() {
    if (!sessionServerInForce()) return false;
    // Until the keyring answers a run that reads it late, the last run's note does.
    if (sessionFromNote()) return prefs::get(prefs::sessionKept);
    return sessionCookie().has_value();
}

std::optional<std::string> Store::sessionKey() {
    if (!isSignedIn()) return std::nullopt;
    return *serverURL() + "|" + std::to_string(sessionGeneration());
}

// ---- per-car keys ------------------------------------------------------

std::optional<double> Store::batteryFetchedAt(std::string_view vin) {
    double seconds = prefs::get(prefs::member(prefs::batteryFetchedAt, vin));
    if (!(seconds > 0)) return std::nullopt;
    return seconds;
}

void Store::setBatteryFetchedAt(std::string_view vin, double secondsSince1970) {
    prefs::set(prefs::member(prefs::batteryFetchedAt, vin), secondsSince1970);
}

bool Store::hasWidgetSnapshot(std::string_view key) {
    return cachefiles::read("widget.snap." + std::string(key)).has_value();
}

void Store::setWidgetRefreshedAt(std::string_view key, double secondsSince1970) {
    // The C form whatever the locale (std::to_string follows it): the
    // widgets read it back with the locale-independent reader.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, secondsSince1970, std::chars_format::fixed, 3);
    if (written.ec != std::errc()) return;
    cachefiles::write("widget.refresh." + std::string(key), std::string(text, written.ptr));
}

void Store::purgeCacheKeys(const std::set<std::string>& fragments) {
    if (fragments.empty()) return;
    cachefiles::removeWhere([&](std::string_view key) {
        return std::any_of(fragments.begin(), fragments.end(),
                           [&](const std::string& fragment) { return key.find(fragment) != std::string_view::npos; });
    });
}

// ---- sign-out ----------------------------------------------------------

void Store::resetForSignOut() {
    writeSessionCookie(std::nullopt);
    bumpSessionGeneration();
    cacheCookie(kSessionCookie, std::nullopt);
    resetCachedAnswers();
    cachefiles::removeWhere();
    prefs::set(prefs::credentialSource, "wrist");
    setBackCookie(std::nullopt);
    using namespace prefs;
    edit(Suite::shared, [](Edit& edit) {
        edit.set(lastEventTs, 0.0);
        edit.set(isDemo, false);
        edit.set(notifyMinSeverity, "none");
        edit.set(notifyMutedVins, Texts{});
        edit.set(notifyDisabledRules, Texts{"automationRan"});
        edit.set(notifyChannel, "push");
        edit.set(notifySound, "quorvel");
        edit.set(notifyVolume, "normal");
        edit.set(pushRegisteredAt, 0.0);
        edit.set(pushServerReady, false);
        edit.remove(recentPushedEventIds);
        edit.set(snapshotTakenAt, 0.0);
        edit.remove(selectedVIN);
        // A place left for the member who signed out is not the next one's.
        edit.remove(pendingDestination);
        edit.set(pendingDestinationAt, 0.0);
    });
}

}  // namespace qv
