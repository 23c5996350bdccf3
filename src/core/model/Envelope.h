#pragma once
// The server's common small answer, and its error envelope.

#include "core/model/Record.h"

namespace qv {

struct OkResponse {
    std::optional<bool> ok;
    std::optional<std::string> error;
    std::optional<std::string> error_description;
    std::optional<std::string> message;
    std::optional<bool> already;
    std::optional<std::string> reason;

    bool operator==(const OkResponse&) const = default;
    static constexpr std::string_view recordName = "OkResponse";
    static constexpr auto fields = FieldTable{
        field("ok", &OkResponse::ok),
        field("error", &OkResponse::error),
        field("error_description", &OkResponse::error_description),
        field("message", &OkResponse::message),
        field("already", &OkResponse::already),
        field("reason", &OkResponse::reason),
    };
};

// The empty JSON object, written as a request body only.
struct EmptyObject {
    bool operator==(const EmptyObject&) const = default;
    static constexpr std::string_view recordName = "EmptyObject";
    static constexpr auto fields = FieldTable{};
};

// One point of a sparkline; `v` is absent for a gap.
struct SparkPoint {
    double t = 0;
    std::optional<double> v;

    bool operator==(const SparkPoint&) const = default;
    static constexpr std::string_view recordName = "SparkPoint";
    static constexpr auto fields = FieldTable{
        field("t", &SparkPoint::t),
        field("v", &SparkPoint::v),
    };
};

QV_EXTERN_RECORD_CODEC(OkResponse)
QV_EXTERN_RECORD_CODEC(EmptyObject)
QV_EXTERN_RECORD_CODEC(SparkPoint)

}  // namespace qv
