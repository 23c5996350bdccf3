#pragma once
// The Tesla accounts page: accounts with their cars, and the answers of the
// partner registration, its check and the account connection.

#include "core/model/Account.h"
#include "core/model/Record.h"

namespace qv {

struct TeslaAccountCar {
    std::string vin;
    std::optional<std::string> name;

    static constexpr std::string_view recordName = "TeslaAccountCar";
    static constexpr auto fields = FieldTable{
        field("vin", &TeslaAccountCar::vin),
        field("name", &TeslaAccountCar::name),
    };
};

// One Tesla account with its cars, developer application, connection and
// call counters. The client secret itself never comes; only `has_secret`.
struct TeslaAccountFull {
    std::optional<std::int64_t> owner_id;
    std::optional<std::vector<TeslaAccountCar>> cars;
    std::optional<std::string> revocation_url;
    std::optional<std::int64_t> account_id;
    std::optional<std::string> label;
    std::optional<std::string> owner_email;
    std::optional<bool> mine;
    std::optional<std::string> client_id;
    std::optional<std::string> region;  // "eu", "na" or "cn"
    std::optional<bool> has_secret;
    std::optional<bool> shared_credentials;
    std::optional<bool> configured;
    std::optional<bool> connected;
    std::optional<std::vector<std::string>> scopes;
    std::optional<TeslaState::Calls> calls;

    // Accounts without `account_id` share the identity 0.
    std::int64_t id() const { return account_id.value_or(0); }

    static constexpr std::string_view recordName = "TeslaAccountFull";
    static constexpr auto fields = FieldTable{
        field("owner_id", &TeslaAccountFull::owner_id),
        field("cars", &TeslaAccountFull::cars),
        field("revocation_url", &TeslaAccountFull::revocation_url),
        field("account_id", &TeslaAccountFull::account_id),
        field("label", &TeslaAccountFull::label),
        field("owner_email", &TeslaAccountFull::owner_email),
        field("mine", &TeslaAccountFull::mine),
        field("client_id", &TeslaAccountFull::client_id),
        field("region", &TeslaAccountFull::region),
        field("has_secret", &TeslaAccountFull::has_secret),
        field("shared_credentials", &TeslaAccountFull::shared_credentials),
        field("configured", &TeslaAccountFull::configured),
        field("connected", &TeslaAccountFull::connected),
        field("scopes", &TeslaAccountFull::scopes),
        field("calls", &TeslaAccountFull::calls),
    };
};

// The answer of "/api/tesla/accounts".
struct TeslaAccountsFull {
    std::optional<std::vector<TeslaAccountFull>> accounts;
    std::optional<std::string> domain;
    std::optional<std::string> redirect_mode;
    std::optional<bool> partner_registered;
    std::optional<bool> can_register;
    std::optional<bool> can_connect;

    static constexpr std::string_view recordName = "TeslaAccountsFull";
    static constexpr auto fields = FieldTable{
        field("accounts", &TeslaAccountsFull::accounts),
        field("domain", &TeslaAccountsFull::domain),
        field("redirect_mode", &TeslaAccountsFull::redirect_mode),
        field("partner_registered", &TeslaAccountsFull::partner_registered),
        field("can_register", &TeslaAccountsFull::can_register),
        field("can_connect", &TeslaAccountsFull::can_connect),
    };
};

struct TeslaRegisterResult {
    std::optional<bool> ok;
    std::optional<std::string> error;

    static constexpr std::string_view recordName = "TeslaRegisterResult";
    static constexpr auto fields = FieldTable{
        field("ok", &TeslaRegisterResult::ok),
        field("error", &TeslaRegisterResult::error),
    };
};

struct TeslaCheckResult {
    std::optional<bool> ok;
    std::optional<bool> registered;
    std::optional<std::string> error;

    static constexpr std::string_view recordName = "TeslaCheckResult";
    static constexpr auto fields = FieldTable{
        field("ok", &TeslaCheckResult::ok),
        field("registered", &TeslaCheckResult::registered),
        field("error", &TeslaCheckResult::error),
    };
};

// The account the server created or chose and the path of the web sign-in to
// open next; identity `id`.
struct TeslaConnectResult {
    std::int64_t id = 0;
    std::string path;

    static constexpr std::string_view recordName = "TeslaConnectResult";
    static constexpr auto fields = FieldTable{
        field("id", &TeslaConnectResult::id),
        field("path", &TeslaConnectResult::path),
    };
};

QV_EXTERN_RECORD_CODEC(TeslaAccountCar)
QV_EXTERN_RECORD_CODEC(TeslaAccountFull)
QV_EXTERN_RECORD_CODEC(TeslaAccountsFull)
QV_EXTERN_RECORD_CODEC(TeslaRegisterResult)
QV_EXTERN_RECORD_CODEC(TeslaCheckResult)
QV_EXTERN_RECORD_CODEC(TeslaConnectResult)

}  // namespace qv
