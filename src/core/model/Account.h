#pragma once
// What the client learns first about the member and the account: the sign-in
// check, the member, and the account summary with its cars and settings.

#include "core/model/Car.h"
#include "core/model/Record.h"
#include "core/model/ServerSettings.h"
#include "core/model/Tesla.h"
#include "core/model/User.h"

namespace qv {

struct AuthState {
    std::optional<bool> required;
    std::optional<bool> authed;
    std::optional<bool> signup_allowed;
    std::optional<bool> needsSetup;
    std::optional<User> user;

    bool operator==(const AuthState&) const = default;
    static constexpr std::string_view recordName = "AuthState";
    static constexpr auto fields = FieldTable{
        field("required", &AuthState::required),
        field("authed", &AuthState::authed),
        field("signup_allowed", &AuthState::signup_allowed),
        field("needsSetup", &AuthState::needsSetup),
        field("user", &AuthState::user),
    };
};

// Tesla API calls made today, this month and in total.
struct TeslaStateCalls {
    std::optional<std::int64_t> today;
    std::optional<std::int64_t> month;
    std::optional<std::int64_t> total;

    bool operator==(const TeslaStateCalls&) const = default;
    static constexpr std::string_view recordName = "TeslaState.Calls";
    static constexpr auto fields = FieldTable{
        field("today", &TeslaStateCalls::today),
        field("month", &TeslaStateCalls::month),
        field("total", &TeslaStateCalls::total),
    };
};

// The account's connection to Tesla's API.
struct TeslaState {
    using Calls = TeslaStateCalls;

    std::optional<bool> connected;
    std::optional<std::vector<std::string>> scopes;
    std::optional<std::string> domain;
    std::optional<Calls> calls;

    bool operator==(const TeslaState&) const = default;
    static constexpr std::string_view recordName = "TeslaState";
    static constexpr auto fields = FieldTable{
        field("connected", &TeslaState::connected),
        field("scopes", &TeslaState::scopes),
        field("domain", &TeslaState::domain),
        field("calls", &TeslaState::calls),
    };
};

// Where the key-pairing link points when nothing better is known.
inline constexpr std::string_view kDefaultConnectionHost = "connect.quorvel.app";

struct Summary {
    std::optional<std::vector<Vehicle>> vehicles;
    std::optional<TeslaState> tesla;
    std::optional<TeslaSetup> tesla_setup;
    std::optional<ServerSettings> settings;
    std::optional<JSONValue> poller;
    std::optional<std::string> impersonated_by;  // set while an administrator views as this member
    std::optional<bool> api_ok;
    std::optional<std::string> build;

    // The domain shown where the member pairs the virtual key: the last path
    // component of the pairing link, else the registered Tesla domain, else
    // the host of the stored server address, else the default host.
    std::string virtualKeyDomain(const std::optional<std::string>& storedServerURL) const;

    bool operator==(const Summary&) const = default;
    static constexpr std::string_view recordName = "Summary";
    static constexpr auto fields = FieldTable{
        field("vehicles", &Summary::vehicles),       field("tesla", &Summary::tesla),
        field("tesla_setup", &Summary::tesla_setup), field("settings", &Summary::settings),
        field("poller", &Summary::poller),           field("impersonated_by", &Summary::impersonated_by),
        field("api_ok", &Summary::api_ok),           field("build", &Summary::build),
    };
};

// The parts of an absolute URL that the records need; absent when the text is
// not "scheme://authority[/path][?query][#fragment]".
struct UrlParts {
    std::string scheme;
    std::string host;  // lower-case, without port or user info
    std::string path;
};
std::optional<UrlParts> parseUrl(std::string_view text);

QV_EXTERN_RECORD_CODEC(AuthState)
QV_EXTERN_RECORD_CODEC(TeslaStateCalls)
QV_EXTERN_RECORD_CODEC(TeslaState)
QV_EXTERN_RECORD_CODEC(Summary)

}  // namespace qv
