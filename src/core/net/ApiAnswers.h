#pragma once
// Small answers that belong to one endpoint each, and the reader that sees an
// answer's refusal beside its record.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Envelope.h"
#include "core/model/Record.h"

namespace qv {

// The answer of the sparkline endpoint: series by field name.
struct SparkAnswer {
    std::optional<std::map<std::string, std::vector<SparkPoint>>> series;

    bool operator==(const SparkAnswer&) const = default;
    static constexpr std::string_view recordName = "SparkAnswer";
    static constexpr auto fields = FieldTable{
        field("series", &SparkAnswer::series),
    };
};

// The answer of the watch pairing-code request.
struct WatchCode {
    std::string code;
    std::optional<double> expires_in;  // seconds from now

    bool operator==(const WatchCode&) const = default;
    static constexpr std::string_view recordName = "WatchCode";
    static constexpr auto fields = FieldTable{
        field("code", &WatchCode::code),
        field("expires_in", &WatchCode::expires_in),
    };
};

// The answer of choosing a notification plan.
struct NotifyPlanAnswer {
    std::optional<std::map<std::string, JSONValue>> notify_rules;
    std::optional<std::string> plan;

    bool operator==(const NotifyPlanAnswer&) const = default;
    static constexpr std::string_view recordName = "NotifyPlanAnswer";
    static constexpr auto fields = FieldTable{
        field("notify_rules", &NotifyPlanAnswer::notify_rules),
        field("plan", &NotifyPlanAnswer::plan),
    };
};

// What choosing a plan hands back: the rules after it, and the plan in force.
struct NotifyPlanResult {
    std::map<std::string, JSONValue> rules;
    std::string plan;
    bool operator==(const NotifyPlanResult&) const = default;
};

// The answer of snoozing a car's alerts: each car's snooze end.
struct NotifySnoozeAnswer {
    std::optional<std::map<std::string, double>> notify_snooze;

    bool operator==(const NotifySnoozeAnswer&) const = default;
    static constexpr std::string_view recordName = "NotifySnoozeAnswer";
    static constexpr auto fields = FieldTable{
        field("notify_snooze", &NotifySnoozeAnswer::notify_snooze),
    };
};

// An answer read twice: as its record, and as the envelope whose "ok": false
// marks a refusal. The envelope is read key by key, so that a record whose
// keys happen to share a name with it never fails because of it.
template <class R>
struct WithEnvelope {
    R value;
    OkResponse envelope;

    static WithEnvelope readJson(const Json& json) {
        WithEnvelope out{JsonCodec<R>::read(json), {}};
        auto text = [&](const char* key) -> std::optional<std::string> {
            auto found = json.find(key);
            if (found == json.end() || !found->is_string()) return std::nullopt;
            return found->template get<std::string>();
        };
        if (auto ok = json.find("ok"); ok != json.end() && ok->is_boolean()) out.envelope.ok = ok->template get<bool>();
        out.envelope.error = text("error");
        out.envelope.error_description = text("error_description");
        out.envelope.message = text("message");
        return out;
    }

    static constexpr std::string_view recordName = R::recordName;
    static constexpr auto fields = FieldTable{};
};

QV_EXTERN_RECORD_CODEC(SparkAnswer)
QV_EXTERN_RECORD_CODEC(WatchCode)
QV_EXTERN_RECORD_CODEC(NotifyPlanAnswer)
QV_EXTERN_RECORD_CODEC(NotifySnoozeAnswer)

}  // namespace qv
