#pragma once
// The dashboard's recent history of one car: the day's trend series of a few
// signals and the charges and drives of the last 30 days. It names its car,
// so that one car's rows never show under another car's header.

#include "core/model/Charge.h"
#include "core/model/Drive.h"
#include "core/model/Envelope.h"
#include "core/model/Record.h"

namespace qv {

struct SideData {
    std::string vin;
    std::map<std::string, std::vector<SparkPoint>> spark;
    std::vector<ChargeSession> charges;
    std::vector<Drive> drives;

    bool operator==(const SideData&) const = default;
    static constexpr std::string_view recordName = "SideData";
    static constexpr auto fields = FieldTable{
        field("vin", &SideData::vin),
        field("spark", &SideData::spark),
        field("charges", &SideData::charges),
        field("drives", &SideData::drives),
    };
};

QV_EXTERN_RECORD_CODEC(SideData)

}  // namespace qv
