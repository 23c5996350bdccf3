#pragma once
// The server's telemetry receiver and each car's streaming configuration.

#include "core/model/Record.h"

namespace qv {

struct TelemetryReceiver {
    std::optional<bool> enabled;
    std::optional<bool> running;
    std::optional<std::int64_t> port;
    std::optional<bool> tls;
    std::optional<double> started_at;
    std::optional<std::int64_t> connections;
    std::optional<std::string> last_error;

    static constexpr std::string_view recordName = "TelemetryReceiver";
    static constexpr auto fields = FieldTable{
        field("enabled", &TelemetryReceiver::enabled),
        field("running", &TelemetryReceiver::running),
        field("port", &TelemetryReceiver::port),
        field("tls", &TelemetryReceiver::tls),
        field("started_at", &TelemetryReceiver::started_at),
        field("connections", &TelemetryReceiver::connections),
        field("last_error", &TelemetryReceiver::last_error),
    };
};

struct TelemetryStreamInfo {
    std::optional<std::int64_t> connected;
    std::optional<std::int64_t> messageCount;
    std::optional<std::int64_t> signalCount;
    std::optional<double> lastMessageAt;  // ms since 1970
    std::optional<double> lastCreatedAt;
    std::optional<std::string> cert_cn;
    std::optional<bool> cert_verified;

    static constexpr std::string_view recordName = "TelemetryVin.StreamInfo";
    static constexpr auto fields = FieldTable{
        field("connected", &TelemetryStreamInfo::connected),
        field("messageCount", &TelemetryStreamInfo::messageCount),
        field("signalCount", &TelemetryStreamInfo::signalCount),
        field("lastMessageAt", &TelemetryStreamInfo::lastMessageAt),
        field("lastCreatedAt", &TelemetryStreamInfo::lastCreatedAt),
        field("cert_cn", &TelemetryStreamInfo::cert_cn),
        field("cert_verified", &TelemetryStreamInfo::cert_verified),
    };
};

struct TelemetryConfigData {
    std::optional<bool> present;
    std::optional<bool> synced;
    std::optional<bool> limit_reached;
    std::optional<std::string> hostname;
    std::optional<std::int64_t> fieldCount;  // key "fields", which names the table here
    std::optional<std::string> error;

    static constexpr std::string_view recordName = "TelemetryVin.ConfigData";
    static constexpr auto fields = FieldTable{
        field("present", &TelemetryConfigData::present),
        field("synced", &TelemetryConfigData::synced),
        field("limit_reached", &TelemetryConfigData::limit_reached),
        field("hostname", &TelemetryConfigData::hostname),
        field("fields", &TelemetryConfigData::fieldCount),
        field("error", &TelemetryConfigData::error),
    };
};

struct TelemetryConfigEnvelope {
    std::optional<TelemetryConfigData> data;
    std::optional<double> ts;

    static constexpr std::string_view recordName = "TelemetryVin.ConfigEnvelope";
    static constexpr auto fields = FieldTable{
        field("data", &TelemetryConfigEnvelope::data),
        field("ts", &TelemetryConfigEnvelope::ts),
    };
};

// One car's streaming state; identity `vin`.
struct TelemetryVin {
    using StreamInfo = TelemetryStreamInfo;
    using ConfigEnvelope = TelemetryConfigEnvelope;
    using ConfigData = TelemetryConfigData;

    std::string vin;
    std::optional<std::string> name;
    std::optional<bool> key_paired;
    std::optional<StreamInfo> stream;
    std::optional<ConfigEnvelope> config;

    static constexpr std::string_view recordName = "TelemetryVin";
    static constexpr auto fields = FieldTable{
        field("vin", &TelemetryVin::vin),
        field("name", &TelemetryVin::name),
        field("key_paired", &TelemetryVin::key_paired),
        field("stream", &TelemetryVin::stream),
        field("config", &TelemetryVin::config),
    };
};

// The answer of "/api/app/telemetry/status". `public_port` may come with a
// fraction and is rounded; every other key reads strictly.
struct TelemetryStatus {
    std::optional<TelemetryReceiver> receiver;
    std::optional<std::string> hostname;
    std::optional<std::int64_t> public_port;
    std::optional<std::int64_t> field_count;
    std::optional<std::vector<TelemetryVin>> vins;

    static TelemetryStatus readJson(const Json& json);

    static constexpr std::string_view recordName = "TelemetryStatus";
    static constexpr auto fields = FieldTable{
        field("receiver", &TelemetryStatus::receiver),
        field("hostname", &TelemetryStatus::hostname),
        // Never fails; the reader then rounds it with decodeLenientInt.
        field("public_port", &TelemetryStatus::public_port, FieldRule::lenient),
        field("field_count", &TelemetryStatus::field_count),
        field("vins", &TelemetryStatus::vins),
    };
};

struct TelemetryOpResult {
    std::optional<bool> ok;
    std::optional<std::int64_t> updated;
    std::optional<std::string> hostname;
    std::optional<std::string> error;  // a code such as "unsupported_firmware", or a text
    std::optional<std::string> message;

    static constexpr std::string_view recordName = "TelemetryOpResult";
    static constexpr auto fields = FieldTable{
        field("ok", &TelemetryOpResult::ok),
        field("updated", &TelemetryOpResult::updated),
        field("hostname", &TelemetryOpResult::hostname),
        field("error", &TelemetryOpResult::error),
        field("message", &TelemetryOpResult::message),
    };
};

QV_EXTERN_RECORD_CODEC(TelemetryReceiver)
QV_EXTERN_RECORD_CODEC(TelemetryStreamInfo)
QV_EXTERN_RECORD_CODEC(TelemetryConfigData)
QV_EXTERN_RECORD_CODEC(TelemetryConfigEnvelope)
QV_EXTERN_RECORD_CODEC(TelemetryVin)
QV_EXTERN_RECORD_CODEC(TelemetryStatus)
QV_EXTERN_RECORD_CODEC(TelemetryOpResult)

}  // namespace qv
