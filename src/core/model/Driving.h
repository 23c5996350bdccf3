#pragma once
// A car's live driving state, as the driving probe reads it.

#include "core/model/FieldHash.h"
#include "core/model/Record.h"

namespace qv {

struct DrivingDestination {
    std::optional<std::string> name;
    std::optional<double> minutes;
    std::optional<double> distance;
    std::optional<double> trafficDelay;
    std::optional<double> lat;
    std::optional<double> lon;
    std::optional<double> arrivalPct;
    std::optional<bool> projected;
    std::optional<double> drainPct;

    bool operator==(const DrivingDestination&) const = default;
    static constexpr std::string_view recordName = "DrivingDestination";
    static constexpr auto fields = FieldTable{
        field("name", &DrivingDestination::name),
        field("minutes", &DrivingDestination::minutes),
        field("distance", &DrivingDestination::distance),
        field("trafficDelay", &DrivingDestination::trafficDelay),
        field("lat", &DrivingDestination::lat),
        field("lon", &DrivingDestination::lon),
        field("arrivalPct", &DrivingDestination::arrivalPct),
        field("projected", &DrivingDestination::projected),
        field("drainPct", &DrivingDestination::drainPct),
    };
};

// The drive under way.
struct DrivingSession {
    std::optional<std::int64_t> id;
    std::optional<double> startedAt;
    std::optional<double> distance;
    std::optional<double> maxSpeed;
    std::optional<double> used;
    std::optional<double> avgPackTemp;
    std::optional<double> avgOutside;
    std::optional<double> avgInside;

    bool operator==(const DrivingSession&) const = default;
    static constexpr std::string_view recordName = "DrivingSession";
    static constexpr auto fields = FieldTable{
        field("id", &DrivingSession::id),
        field("startedAt", &DrivingSession::startedAt),
        field("distance", &DrivingSession::distance),
        field("maxSpeed", &DrivingSession::maxSpeed),
        field("used", &DrivingSession::used),
        field("avgPackTemp", &DrivingSession::avgPackTemp),
        field("avgOutside", &DrivingSession::avgOutside),
        field("avgInside", &DrivingSession::avgInside),
    };
};

struct DrivingConsumption {
    std::optional<double> pctPerUnit;
    std::optional<double> distance;
    std::optional<double> used;

    bool operator==(const DrivingConsumption&) const = default;
    static constexpr std::string_view recordName = "DrivingConsumption";
    static constexpr auto fields = FieldTable{
        field("pctPerUnit", &DrivingConsumption::pctPerUnit),
        field("distance", &DrivingConsumption::distance),
        field("used", &DrivingConsumption::used),
    };
};

struct DrivingPeak {
    std::optional<double> drainKw;
    std::optional<double> powerKw;
    std::optional<double> regenKw;

    bool operator==(const DrivingPeak&) const = default;
    static constexpr std::string_view recordName = "DrivingPeak";
    static constexpr auto fields = FieldTable{
        field("drainKw", &DrivingPeak::drainKw),
        field("powerKw", &DrivingPeak::powerKw),
        field("regenKw", &DrivingPeak::regenKw),
    };
};

struct DrivingPackTemp {
    std::optional<double> min;
    std::optional<double> max;

    bool operator==(const DrivingPackTemp&) const = default;
    static constexpr std::string_view recordName = "DrivingPackTemp";
    static constexpr auto fields = FieldTable{
        field("min", &DrivingPackTemp::min),
        field("max", &DrivingPackTemp::max),
    };
};

// One recent position of the car.
struct TrailPoint {
    std::optional<double> ts;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> whPerKm;
    std::optional<bool> breakBefore;  // do not join this point to the previous one
    std::optional<double> value;

    // Points without a time stamp share the identity 0.
    double id() const { return ts.value_or(0); }

    bool operator==(const TrailPoint&) const = default;
    static constexpr std::string_view recordName = "TrailPoint";
    static constexpr auto fields = FieldTable{
        field("ts", &TrailPoint::ts),
        field("latitude", &TrailPoint::latitude),
        field("longitude", &TrailPoint::longitude),
        field("whPerKm", &TrailPoint::whPerKm),
        field("breakBefore", &TrailPoint::breakBefore),
        field("value", &TrailPoint::value),
    };
};

// The answer of "/api/app/driving/<vin>".
struct DrivingInfo {
    std::optional<bool> driving;
    std::optional<bool> staleDriving;
    std::optional<bool> fresh;
    std::optional<std::string> gear;
    std::optional<std::string> state;
    std::optional<double> speed;
    std::optional<double> power;
    std::optional<double> heading;
    std::optional<double> soc;
    std::optional<double> range;
    std::optional<double> dataAge;
    std::optional<double> lastReadAt;
    std::optional<JSONValue> location;  // free-form; the pages pick its members
    std::optional<DrivingDestination> destination;
    std::optional<DrivingSession> drive;
    std::optional<DrivingConsumption> consumption;
    std::optional<DrivingPeak> peak;
    std::optional<std::vector<TrailPoint>> trail;
    std::optional<std::string> powerSource;
    std::optional<double> usedKwh;
    std::optional<double> whPerMile;
    std::optional<DrivingPackTemp> packTemp;
    std::optional<bool> heaterOn;
    std::optional<bool> hvacOn;
    std::optional<double> inside;
    std::optional<double> outside;

    bool operator==(const DrivingInfo&) const = default;
    static constexpr std::string_view recordName = "DrivingInfo";
    static constexpr auto fields = FieldTable{
        field("driving", &DrivingInfo::driving),
        field("staleDriving", &DrivingInfo::staleDriving),
        field("fresh", &DrivingInfo::fresh),
        field("gear", &DrivingInfo::gear),
        field("state", &DrivingInfo::state),
        field("speed", &DrivingInfo::speed),
        field("power", &DrivingInfo::power),
        field("heading", &DrivingInfo::heading),
        field("soc", &DrivingInfo::soc),
        field("range", &DrivingInfo::range),
        field("dataAge", &DrivingInfo::dataAge),
        field("lastReadAt", &DrivingInfo::lastReadAt),
        field("location", &DrivingInfo::location),
        field("destination", &DrivingInfo::destination),
        field("drive", &DrivingInfo::drive),
        field("consumption", &DrivingInfo::consumption),
        field("peak", &DrivingInfo::peak),
        field("trail", &DrivingInfo::trail),
        field("powerSource", &DrivingInfo::powerSource),
        field("usedKwh", &DrivingInfo::usedKwh),
        field("whPerMile", &DrivingInfo::whPerMile),
        field("packTemp", &DrivingInfo::packTemp),
        field("heaterOn", &DrivingInfo::heaterOn),
        field("hvacOn", &DrivingInfo::hvacOn),
        field("inside", &DrivingInfo::inside),
        field("outside", &DrivingInfo::outside),
    };
};

QV_EXTERN_RECORD_CODEC(DrivingDestination)
QV_EXTERN_RECORD_CODEC(DrivingSession)
QV_EXTERN_RECORD_CODEC(DrivingConsumption)
QV_EXTERN_RECORD_CODEC(DrivingPeak)
QV_EXTERN_RECORD_CODEC(DrivingPackTemp)
QV_EXTERN_RECORD_CODEC(TrailPoint)
QV_EXTERN_RECORD_CODEC(DrivingInfo)

}  // namespace qv

template <>
struct std::hash<qv::TrailPoint> {
    std::size_t operator()(const qv::TrailPoint& p) const {
        return qv::fieldhash::fields(p.ts, p.latitude, p.longitude, p.whPerKm, p.breakBefore, p.value);
    }
};
