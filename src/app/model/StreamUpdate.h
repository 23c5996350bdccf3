#pragma once
// One stream message, read on the connection's thread so that the main
// thread only merges: the event's kind and its body as the model needs it.
// A body that does not read leaves the update empty (`read` false); the model
// ignores it as it would have ignored the text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/model/Record.h"

namespace qv::app {

struct DataMsg {
    std::optional<std::string> vin;
    std::optional<double> ts;
    std::optional<JSONValue::Object> data;
    static constexpr std::string_view recordName = "DataMsg";
    static constexpr auto fields = FieldTable{
        field("vin", &DataMsg::vin),
        field("ts", &DataMsg::ts),
        field("data", &DataMsg::data),
    };
};

struct StateMsg {
    std::optional<std::string> vin;
    std::optional<std::string> state;
    std::optional<double> ts;
    static constexpr std::string_view recordName = "StateMsg";
    static constexpr auto fields = FieldTable{
        field("vin", &StateMsg::vin),
        field("state", &StateMsg::state),
        field("ts", &StateMsg::ts),
    };
};

// "drive" and "vehicle_data" name only a car.
struct VinMsg {
    std::optional<std::string> vin;
    static constexpr std::string_view recordName = "VinMsg";
    static constexpr auto fields = FieldTable{field("vin", &VinMsg::vin)};
};
struct DriveMsg : VinMsg {};
struct VehicleDataMsg : VinMsg {};

struct FeedMsg {
    std::optional<std::int64_t> id;
    std::optional<std::string> vin;
    std::optional<std::string> kind;
    std::optional<std::string> severity;
    std::optional<std::string> name;
    std::optional<std::string> detail;
    std::optional<double> ts;
    std::optional<JSONValue> data;
    static constexpr std::string_view recordName = "FeedMsg";
    static constexpr auto fields = FieldTable{
        field("id", &FeedMsg::id),     field("vin", &FeedMsg::vin),
        field("kind", &FeedMsg::kind), field("severity", &FeedMsg::severity),
        field("name", &FeedMsg::name), field("detail", &FeedMsg::detail),
        field("ts", &FeedMsg::ts),     field("data", &FeedMsg::data),
    };
};

struct ApiMsg {
    std::optional<bool> ok;
    std::optional<double> ts;
    static constexpr std::string_view recordName = "ApiMsg";
    static constexpr auto fields = FieldTable{
        field("ok", &ApiMsg::ok),
        field("ts", &ApiMsg::ts),
    };
};

// "vehicles": the car list changed on the server; the body says nothing more.
struct VehiclesMsg {};

using StreamUpdate =
    std::variant<std::monostate, DataMsg, StateMsg, DriveMsg, FeedMsg, ApiMsg, VehiclesMsg, VehicleDataMsg>;

// Reads one message by its event name (names compare exactly); an unknown
// event or a body that does not read gives the empty update.
StreamUpdate readStreamUpdate(std::string_view eventName, std::string_view data);

}  // namespace qv::app
