#pragma once
// Everything the client keeps between runs and shares between its
// deliverables: the two suites of preferences (read and written through the
// typed keys of Preferences.h), the session cookies in the secret store, and
// the per-car stamps.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"
#include "core/store/SecretStore.h"
#include "core/store/SharedDefaults.h"
#include "core/store/WriteResult.h"
#include "core/url/ServerAddress.h"

namespace qv {

class Store {
public:
    // The process-wide storage. `configure` replaces it (tests give each case
    // its own home and an in-memory secret store); without it the first use
    // opens the XDG files and the Secret Service, or memory where none answers.
    struct Config {
        std::filesystem::path configDir;          // where the suites' files live
        std::filesystem::path cacheDir;           // where caches live
        std::shared_ptr<SecretStore> secrets;     // null: Secret Service or memory
        std::optional<std::string> keyringGroup;  // the shared group attribute
    };
    static void configure(Config config);

    // The suites behind the typed keys; other code goes through Preferences.h.
    static SharedDefaults& shared();    // the suite every deliverable shares
    static SharedDefaults& standard();  // the application's own suite
    // When a program reads the session from the keyring: at once, on a
    // worker, or when `readSessionAhead` says so (or a secret is asked for).
    enum class SessionRead { now, later };
    // Starts reading both suites' files off the calling thread (see
    // `SharedDefaults::preload`), and, with `SessionRead::now`, connecting to
    // the keyring and reading the session on a worker; a program calls it
    // before its window. A secret asked for meanwhile waits for that worker.
    // With `later`, whether the member is signed in is answered from the note
    // of the last read or write (`prefs::sessionKept`) until the keyring has
    // been read; the cookies themselves always come from the keyring.
    static void preload(SessionRead read = SessionRead::now);
    // Starts reading the session on a worker, unless that read has started.
    static void readSessionAhead();
    // Whether `isSignedIn` still answers from the note.
    static bool sessionFromNote();
    static SecretStore& secrets();
    static const std::filesystem::path& cacheDir();
    // Whether the session outlives this process (a keyring answered).
    static bool secretsPersistent();
    // Whether the session in force is in the keyring, so that the next run
    // finds it: false when no keyring answers, and when one answered but
    // refused to store it (a locked keyring, no default collection), the
    // session then living in this process's memory only.
    static bool sessionRemembered();

    // ---- session -------------------------------------------------------
    static constexpr std::string_view kSessionCookie = "ts_session";
    static constexpr std::string_view kBackCookie = "ts_back";
    static constexpr std::string_view kSecretService = "com.quorvel.session";
    // The keyring attribute that names the origin a cookie was issued by.
    static constexpr std::string_view kOriginAttribute = "origin";
    static constexpr std::chrono::seconds kCookieCacheLifetime{60};

    static std::optional<std::string> serverURL();  // the stored text
    // Holds from now on in this process whatever the disk does; the result
    // says whether the disk holds it too (it is written again when it can).
    static WriteResult setServerURL(const std::optional<std::string>& url);

    // The server this run talks to: the override, else the stored address
    // (the one of the session), else the build's default.
    static std::optional<ServerAddress> server();
    // The address given to this run: the override, else the build's default
    // (QUORVEL_SERVER_URL). It is where the sign-in page signs in.
    static std::optional<ServerAddress> givenServer();
    // An address for this run only (command line, environment); none clears
    // it, and an unusable text counts as none. Never stored, so a one-off run
    // leaves the stored server and its session as they were.
    static void setServerOverride(const std::optional<std::string>& url);
    static std::optional<ServerAddress> buildDefaultServer();
    // Whether the stored session belongs to the server in force: the cookies
    // go nowhere else.
    static bool sessionServerInForce();
    static std::int64_t sessionGeneration();
    // Never goes backwards in this process, even when the disk refuses it.
    static WriteResult bumpSessionGeneration();

    static std::vector<SecretAttributes> keychainQueries(std::string_view name);
    static std::optional<std::string> keychainRead(std::string_view name);
    // Stored for the origin given (the stored server's without one); the
    // item of another origin goes.
    static bool keychainWrite(std::string_view name, const std::string& value);
    static bool keychainWrite(std::string_view name, const std::string& value,
                              const std::optional<std::string>& origin);

    // A hit carries the cached value, which may be a known absence.
    struct CookieHit {
        std::optional<std::string> value;
    };
    static std::optional<CookieHit> cachedCookie(std::string_view name);
    static void cacheCookie(std::string_view name, const std::optional<std::string>& value);

    // The cookies of the stored server only: one that another origin issued
    // reads as absent.
    static std::optional<std::string> loadSessionCookie();  // bypasses the cache
    static std::optional<std::string> sessionCookie();      // the cached session read
    static std::optional<std::string> backCookie();
    static void writeSessionCookie(const std::optional<std::string>& value);
    static bool replaceSessionCookieIfCurrent(const std::optional<std::string>& newValue, const std::string& expected);
    static void setBackCookie(const std::optional<std::string>& value);

    // The origin of a kept session that another server than the stored one
    // issued ("https://host[:port]"; the disk refused the address of that
    // sign-in): it is never sent, and the sign-in page offers that server.
    // Absent when the kept session belongs to the stored server.
    static std::optional<std::string> sessionOriginElsewhere();

    // Signed in to the server in force.
    static bool isSignedIn();
    // Server address, "|", generation; absent while signed out.
    static std::optional<std::string> sessionKey();

    // ---- shared keys ----------------------------------------------------
    static std::optional<double> batteryFetchedAt(std::string_view vin);  // seconds since 1970
    static void setBatteryFetchedAt(std::string_view vin, double secondsSince1970);
    static bool hasWidgetSnapshot(std::string_view key);
    static void setWidgetRefreshedAt(std::string_view key, double secondsSince1970);
    // Removes the cache files whose key contains any fragment.
    static void purgeCacheKeys(const std::set<std::string>& fragments);

    // Clears the session and every per-member trace; keeps the server address.
    static void resetForSignOut();

    // Tests: the cookie cache's clock, so that its 60 s window can be walked.
    using SteadyNow = std::chrono::steady_clock::time_point (*)();
    static void setSteadyClockForTesting(SteadyNow now);
};

// Seconds since 1970 on the wall clock, as the shared keys store times.
double nowSince1970();

}  // namespace qv
