#pragma once
// The lines of one car in the Vehicles card: its name, the state badge and
// the facts below it, as texts and a tone.

#include <string>

#include "app/kit/Tones.h"
#include "core/model/Car.h"

namespace qv::app::pages {

struct VehicleFacts {
    std::string name;   // the car's name, else its VIN
    std::string state;  // as the server sent it, else "unknown"
    design::QVTone stateTone = design::QVTone::Warning;
    std::string vin;
    std::string model;       // "—" when there is none
    std::string firmware;    // the version before the build code; "—" when absent
    std::string lastRead;    // "3m ago"; "—" when never read
    bool removable = false;  // the member may remove the car
};

VehicleFacts vehicleFacts(const Vehicle& car);

inline constexpr const char* kBaselineButton = "Set battery \u201cwhen new\u201d capacity\u2026";
inline constexpr const char* kNoVehicles = "No vehicles yet.";

}  // namespace qv::app::pages
