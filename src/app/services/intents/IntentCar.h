#pragma once
// What an intent knows about its car: the car as the account lists it, the
// summary it came from, its last reading, whether this run reached the
// server, and the place where it stands; with the readers the sentences are
// built from. A plain value, built once per request.

#include <optional>
#include <string>
#include <vector>

#include "core/geo/Mercator.h"
#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/model/Latest.h"
#include "core/text/FormatContext.h"

namespace qv::app::intents {

// `outOfContact`: a drive the car no longer reports, its last reading older
// than the live stream's keep-alive.
enum class CarActivity { driving, outOfContact, charging, parked, asleep };

struct IntentCar {
    Vehicle vehicle;
    Summary summary;
    std::optional<Latest> latest;
    bool reachedServer = false;
    std::optional<std::string> place;

    // Its name when not empty, else its VIN.
    std::string displayName() const;

    // A signal by its exact name: a JSON number; a bool or a number (> 0).
    std::optional<double> number(const std::string& name) const;
    std::optional<bool> flag(const std::string& name) const;
    std::optional<std::string> text(const std::string& name) const;

    // Milliseconds since 1970: the newest signal's stamp, else the car's
    // last_seen; absent unless above 0.
    std::optional<double> readingTime() const;
    // What the car does at the context's time.
    CarActivity activity(const FormatContext& context = {}) const;
    std::optional<geo::Coordinate> coordinate() const;
    std::optional<bool> sentryOn() const;
    // What stands open ("the trunk", "2 windows"); absent when the reading
    // tells nothing about doors, trunks or windows.
    std::optional<std::vector<std::string>> openThings() const;

    // "As of 5 minutes ago, " before a sentence built on an old reading;
    // "From the last reading I have, " when its time is unknown.
    std::optional<std::string> stalenessPrefix(const FormatContext& context = {}) const;
    // "Updated 5 min. ago" under the card, only with a prefix and a time.
    std::optional<std::string> updatedFootnote(const FormatContext& context = {}) const;
};

}  // namespace qv::app::intents
