#pragma once
// A car's diagnosis history: thirty days of pack, isolation and tyre series,
// alerts, drives, charging sessions, software versions and battery level, and
// seven days of online, asleep and offline states. Kept whole in the response
// cache, so it reads and writes as JSON.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Charge.h"
#include "core/model/Drive.h"
#include "core/model/Envelope.h"
#include "core/model/Event.h"
#include "core/model/Record.h"

namespace qv {

struct DiagnosisVersionPoint {
    double ts = 0;
    std::string v;

    bool operator==(const DiagnosisVersionPoint&) const = default;
    static constexpr std::string_view recordName = "DiagnosisVersionPoint";
    static constexpr auto fields =
        FieldTable{field("ts", &DiagnosisVersionPoint::ts), field("v", &DiagnosisVersionPoint::v)};
};

struct DiagnosisSocPoint {
    double t = 0;
    double avg = 0;

    bool operator==(const DiagnosisSocPoint&) const = default;
    static constexpr std::string_view recordName = "DiagnosisSocPoint";
    static constexpr auto fields = FieldTable{field("t", &DiagnosisSocPoint::t), field("avg", &DiagnosisSocPoint::avg)};
};

struct DiagnosisStateChange {
    double ts = 0;
    std::string state;

    bool operator==(const DiagnosisStateChange&) const = default;
    static constexpr std::string_view recordName = "DiagnosisStateChange";
    static constexpr auto fields =
        FieldTable{field("ts", &DiagnosisStateChange::ts), field("state", &DiagnosisStateChange::state)};
};

struct DiagnosisStates {
    double from = 0;
    std::optional<std::string> initial;
    std::vector<DiagnosisStateChange> changes;

    bool operator==(const DiagnosisStates&) const = default;
    static constexpr std::string_view recordName = "DiagnosisStates";
    static constexpr auto fields =
        FieldTable{field("from", &DiagnosisStates::from), field("initial", &DiagnosisStates::initial),
                   field("changes", &DiagnosisStates::changes)};
};

struct DiagnosisHistory {
    std::string vin;
    std::map<std::string, std::vector<SparkPoint>> series;
    std::vector<AppEvent> events;
    std::vector<Drive> drives;
    std::vector<ChargeSession> charges;
    std::vector<DiagnosisVersionPoint> versions;
    std::vector<DiagnosisSocPoint> soc;
    std::optional<DiagnosisStates> states;

    bool operator==(const DiagnosisHistory&) const = default;
    static constexpr std::string_view recordName = "DiagnosisHistory";
    static constexpr auto fields = FieldTable{
        field("vin", &DiagnosisHistory::vin),         field("series", &DiagnosisHistory::series),
        field("events", &DiagnosisHistory::events),   field("drives", &DiagnosisHistory::drives),
        field("charges", &DiagnosisHistory::charges), field("versions", &DiagnosisHistory::versions),
        field("soc", &DiagnosisHistory::soc),         field("states", &DiagnosisHistory::states),
    };
};

QV_EXTERN_RECORD_CODEC(DiagnosisVersionPoint)
QV_EXTERN_RECORD_CODEC(DiagnosisSocPoint)
QV_EXTERN_RECORD_CODEC(DiagnosisStateChange)
QV_EXTERN_RECORD_CODEC(DiagnosisStates)
QV_EXTERN_RECORD_CODEC(DiagnosisHistory)

}  // namespace qv
