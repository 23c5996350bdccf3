#pragma once
// The administration's view of telemetry streaming: the mode, the interval of
// each profile and each car's current and desired profile.

#include "core/model/Record.h"

namespace qv {

struct StreamingLastSwitch {
    std::optional<std::string> profile;
    std::optional<double> ts;
    std::optional<std::string> reason;

    static constexpr std::string_view recordName = "StreamingStatus.LastSwitch";
    static constexpr auto fields = FieldTable{
        field("profile", &StreamingLastSwitch::profile),
        field("ts", &StreamingLastSwitch::ts),
        field("reason", &StreamingLastSwitch::reason),
    };
};

// One car's streaming state; identity `vin`.
struct StreamingCar {
    std::string vin;
    std::optional<std::string> name;
    std::optional<bool> streaming;
    std::optional<std::string> current;
    std::optional<std::string> desired;
    std::optional<bool> watching;
    std::optional<std::int64_t> pushes_today;
    std::optional<StreamingLastSwitch> last_switch;

    static constexpr std::string_view recordName = "StreamingStatus.Car";
    static constexpr auto fields = FieldTable{
        field("vin", &StreamingCar::vin),
        field("name", &StreamingCar::name),
        field("streaming", &StreamingCar::streaming),
        field("current", &StreamingCar::current),
        field("desired", &StreamingCar::desired),
        field("watching", &StreamingCar::watching),
        field("pushes_today", &StreamingCar::pushes_today),
        field("last_switch", &StreamingCar::last_switch),
    };
};

// The answer of "/api/admin/streaming".
struct StreamingStatus {
    using Car = StreamingCar;
    using LastSwitch = StreamingLastSwitch;

    std::optional<std::string> mode;                        // "adaptive" or "full"
    std::optional<std::map<std::string, double>> profiles;  // profile key to seconds
    std::optional<std::vector<Car>> cars;

    // "1 s · driving" for a built-in profile (its seconds from `profiles` when
    // listed there), "—" for none, any other key as it is.
    static std::string profileLabel(const std::optional<std::string>& profile,
                                    const std::optional<std::map<std::string, double>>& profiles);

    static constexpr std::string_view recordName = "StreamingStatus";
    static constexpr auto fields = FieldTable{
        field("mode", &StreamingStatus::mode),
        field("profiles", &StreamingStatus::profiles),
        field("cars", &StreamingStatus::cars),
    };
};

QV_EXTERN_RECORD_CODEC(StreamingLastSwitch)
QV_EXTERN_RECORD_CODEC(StreamingCar)
QV_EXTERN_RECORD_CODEC(StreamingStatus)

}  // namespace qv
