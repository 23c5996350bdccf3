#pragma once
// The figures the Controls page's cards hold between readings: the charge
// limit, the charge current, the cabin temperature and the volume. A car's
// live values fill them once; after that the member moves them, and only the
// current the car reports follows each reading while no change of the
// member's waits to be sent.

#include <optional>
#include <string>

#include "core/model/Latest.h"

namespace qv::app::pages {

class ControlValues {
public:
    double chargeLimit = 80;
    double amps = 16;
    double temp = 21;  // °C, as the car takes it
    double volume = 5;

    // Another car (or none) is filled again by the next fill.
    void forCar(const std::optional<std::string>& vin);
    // Takes the car's live values; the current only while `ampsPending` is false.
    void fill(const Latest* values, bool ampsPending);
    // A reading: the first one of a car fills every figure.
    void read(const Latest* values, bool ampsPending);
    // One step of the cabin temperature in the unit the card showed, held to its range.
    void stepCabin(double delta, bool fahrenheit);
    // One step of the current, held to what a charger takes.
    void stepAmps(double delta);

private:
    bool filled_ = false;
    std::optional<std::string> vin_;
};

}  // namespace qv::app::pages
