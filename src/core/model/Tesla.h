#pragma once
// The Tesla set-up state that the account summary carries.

#include "core/model/Record.h"

namespace qv {

struct TeslaSetupCar {
    std::string vin;
    std::optional<std::string> name;
    std::optional<bool> key_paired;

    const std::string& id() const { return vin; }

    bool operator==(const TeslaSetupCar&) const = default;
    static constexpr std::string_view recordName = "TeslaSetup.Car";
    static constexpr auto fields = FieldTable{
        field("vin", &TeslaSetupCar::vin),
        field("name", &TeslaSetupCar::name),
        field("key_paired", &TeslaSetupCar::key_paired),
    };
};

// Shown by the set-up banner until an account is connected and every key paired.
struct TeslaSetup {
    using Car = TeslaSetupCar;

    std::string state;
    bool can_connect = false;
    std::optional<std::int64_t> account_id;
    std::int64_t connected_accounts = 0;
    std::vector<Car> cars;
    std::optional<std::string> key_url;

    bool operator==(const TeslaSetup&) const = default;
    static constexpr std::string_view recordName = "TeslaSetup";
    static constexpr auto fields = FieldTable{
        field("state", &TeslaSetup::state),
        field("can_connect", &TeslaSetup::can_connect),
        field("account_id", &TeslaSetup::account_id),
        field("connected_accounts", &TeslaSetup::connected_accounts),
        field("cars", &TeslaSetup::cars),
        field("key_url", &TeslaSetup::key_url),
    };
};

QV_EXTERN_RECORD_CODEC(TeslaSetupCar)
QV_EXTERN_RECORD_CODEC(TeslaSetup)

}  // namespace qv
