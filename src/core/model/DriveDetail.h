#pragma once
// One recorded drive with its samples and route positions.

#include "core/model/Drive.h"
#include "core/model/FieldHash.h"
#include "core/model/Record.h"

namespace qv {

struct Coord {
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> ts;
    std::optional<double> whPerKm;
    std::optional<bool> breakBefore;  // do not join this position to the previous one

    bool operator==(const Coord&) const = default;
    static constexpr std::string_view recordName = "Coord";
    static constexpr auto fields = FieldTable{
        field("latitude", &Coord::latitude), field("longitude", &Coord::longitude),     field("ts", &Coord::ts),
        field("whPerKm", &Coord::whPerKm),   field("breakBefore", &Coord::breakBefore),
    };
};

// One sample; its keys are the car signals' own names. Identity `ts`.
struct DrivePoint {
    double ts = 0;
    std::optional<Coord> Location;
    std::optional<double> VehicleSpeed;
    std::optional<double> BatteryLevel;
    std::optional<double> DrivePower;
    std::optional<double> RatedRange;
    std::optional<double> OutsideTemp;
    std::optional<double> EnergyRemaining;
    std::optional<double> ModuleTempMax;
    std::optional<double> ModuleTempMin;
    std::optional<double> InsideTemp;
    std::optional<double> UsedKwh;

    static constexpr std::string_view recordName = "DrivePoint";
    static constexpr auto fields = FieldTable{
        field("ts", &DrivePoint::ts),
        field("Location", &DrivePoint::Location),
        field("VehicleSpeed", &DrivePoint::VehicleSpeed),
        field("BatteryLevel", &DrivePoint::BatteryLevel),
        field("DrivePower", &DrivePoint::DrivePower),
        field("RatedRange", &DrivePoint::RatedRange),
        field("OutsideTemp", &DrivePoint::OutsideTemp),
        field("EnergyRemaining", &DrivePoint::EnergyRemaining),
        field("ModuleTempMax", &DrivePoint::ModuleTempMax),
        field("ModuleTempMin", &DrivePoint::ModuleTempMin),
        field("InsideTemp", &DrivePoint::InsideTemp),
        field("UsedKwh", &DrivePoint::UsedKwh),
    };
};

// The answer of "/api/app/drive/<id>".
struct DriveDetail {
    std::optional<Drive> drive;  // the drive's row, as in the drive list
    std::optional<std::vector<DrivePoint>> points;
    std::optional<double> energy0;

    static constexpr std::string_view recordName = "DriveDetail";
    static constexpr auto fields = FieldTable{
        field("drive", &DriveDetail::drive),
        field("points", &DriveDetail::points),
        field("energy0", &DriveDetail::energy0),
    };
};

QV_EXTERN_RECORD_CODEC(Coord)
QV_EXTERN_RECORD_CODEC(DrivePoint)
QV_EXTERN_RECORD_CODEC(DriveDetail)

}  // namespace qv

template <>
struct std::hash<qv::Coord> {
    std::size_t operator()(const qv::Coord& c) const {
        return qv::fieldhash::fields(c.latitude, c.longitude, c.ts, c.whPerKm, c.breakBefore);
    }
};
