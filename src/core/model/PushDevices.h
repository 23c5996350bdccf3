#pragma once
// The member's push devices and the outcome of registering and testing them.

#include "core/model/Record.h"

namespace qv {

// The answer of registering this computer's push token.
struct PushRegisterResponse {
    std::optional<bool> ok;
    std::optional<bool> configured;
    std::optional<std::int64_t> devices;

    static constexpr std::string_view recordName = "PushRegisterResponse";
    static constexpr auto fields = FieldTable{
        field("ok", &PushRegisterResponse::ok),
        field("configured", &PushRegisterResponse::configured),
        field("devices", &PushRegisterResponse::devices),
    };
};

// One registered device; identity `id` (for "apple" devices the push token).
struct PushDevice {
    std::string kind;
    std::string id;
    std::optional<std::string> platform;
    std::optional<std::string> name;
    std::optional<std::string> env;
    std::optional<double> created_at;
    std::optional<double> last_ok;
    std::optional<std::string> last_error;

    static constexpr std::string_view recordName = "PushDevice";
    static constexpr auto fields = FieldTable{
        field("kind", &PushDevice::kind),         field("id", &PushDevice::id),
        field("platform", &PushDevice::platform), field("name", &PushDevice::name),
        field("env", &PushDevice::env),           field("created_at", &PushDevice::created_at),
        field("last_ok", &PushDevice::last_ok),   field("last_error", &PushDevice::last_error),
    };
};

struct PushDevicesResponse {
    std::optional<std::vector<PushDevice>> devices;
    std::optional<bool> web;
    std::optional<bool> apple;
    std::optional<bool> email;

    static constexpr std::string_view recordName = "PushDevicesResponse";
    static constexpr auto fields = FieldTable{
        field("devices", &PushDevicesResponse::devices),
        field("web", &PushDevicesResponse::web),
        field("apple", &PushDevicesResponse::apple),
        field("email", &PushDevicesResponse::email),
    };
};

struct PushChannelResult {
    std::optional<std::int64_t> sent;
    std::optional<std::int64_t> gone;
    std::optional<std::int64_t> failed;
    std::optional<std::string> error;
    std::optional<std::string> reason;

    static constexpr std::string_view recordName = "PushChannelResult";
    static constexpr auto fields = FieldTable{
        field("sent", &PushChannelResult::sent),     field("gone", &PushChannelResult::gone),
        field("failed", &PushChannelResult::failed), field("error", &PushChannelResult::error),
        field("reason", &PushChannelResult::reason),
    };
};

struct PushTestResponse {
    std::optional<bool> ok;
    std::optional<std::int64_t> devices;
    std::optional<PushChannelResult> web;
    std::optional<PushChannelResult> apple;
    std::optional<PushChannelResult> email;

    static constexpr std::string_view recordName = "PushTestResponse";
    static constexpr auto fields = FieldTable{
        field("ok", &PushTestResponse::ok),       field("devices", &PushTestResponse::devices),
        field("web", &PushTestResponse::web),     field("apple", &PushTestResponse::apple),
        field("email", &PushTestResponse::email),
    };
};

QV_EXTERN_RECORD_CODEC(PushRegisterResponse)
QV_EXTERN_RECORD_CODEC(PushDevice)
QV_EXTERN_RECORD_CODEC(PushDevicesResponse)
QV_EXTERN_RECORD_CODEC(PushChannelResult)
QV_EXTERN_RECORD_CODEC(PushTestResponse)

}  // namespace qv
