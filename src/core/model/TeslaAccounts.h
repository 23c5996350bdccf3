#pragma once
// The Tesla accounts page: accounts with their cars, and the answers of the
// partner registration, its check and the account connection.

#include "core/model/Record.h"

namespace qv {

struct TeslaAccountCar {
    std::string vin;
    std::optional<std::string> name;

    static constexpr std::string_view recordName = "TeslaAccountCar";
    static constexpr auto fields = std::tuple{
        field("vin", &TeslaAccountCar::vin),
        field("name", &TeslaAccountCar::name),
    };
};

struct TeslaRegisterResult {
    std::optional<bool> ok;
    std::optional<std::string> error;

    static constexpr std::string_view recordName = "TeslaRegisterResult";
    static constexpr auto fields = std::tuple{
        field("ok", &TeslaRegisterResult::ok),
        field("error", &TeslaRegisterResult::error),
    };
};

struct TeslaCheckResult {
    std::optional<bool> ok;
    std::optional<bool> registered;
    std::optional<std::string> error;

    static constexpr std::string_view recordName = "TeslaCheckResult";
    static constexpr auto fields = std::tuple{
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
    static constexpr auto fields = std::tuple{
        field("id", &TeslaConnectResult::id),
        field("path", &TeslaConnectResult::path),
    };
};

}  // namespace qv
