#pragma once
// One thing the member asks a car to do, as every caller hands it to the
// command runner: a command of the server's catalogue with its arguments,
// or one of the Anti Mold requests, which have endpoints of their own.

#include <map>
#include <optional>
#include <string>

#include "core/model/Lenient.h"

namespace qv::app::commands {

struct CarCommand {
    enum class Kind {
        command,        // POST the catalogue command `name` with `arguments`
        antiMoldStart,  // run Anti Mold now
        antiMoldStop,   // stop a run; the server restores the climate settings
        antiMoldAuto,   // Anti Mold after every drive: `autoOn`
    };
    Kind kind = Kind::command;
    std::string vin;
    std::string name;  // the catalogue's name (commands only)
    std::map<std::string, JSONValue> arguments;
    // What the member reads in the outcome ("Charge limit 80 %"); empty: none.
    std::string label;
    // The catalogue entry's scope, checked before anything leaves.
    std::optional<std::string> scope;
    bool autoOn = false;  // antiMoldAuto only
    // The model reloads the car after an answer, and the run stays busy until
    // it has: what the command changed shows before the control is free again.
    bool refreshAfter = false;

    bool isAntiMold() const { return kind != Kind::command; }
    // What the busy state calls the run: the command's name, or "antimold"
    // for all Anti Mold requests of a car (one at a time).
    std::string busyName() const { return isAntiMold() ? "antimold" : name; }

    bool operator==(const CarCommand&) const = default;
};

// A catalogue command for a car.
inline CarCommand carCommand(std::string vin, std::string name, std::map<std::string, JSONValue> arguments = {},
                             std::string label = {}) {
    return {.kind = CarCommand::Kind::command,
            .vin = std::move(vin),
            .name = std::move(name),
            .arguments = std::move(arguments),
            .label = std::move(label)};
}

// Anti Mold started or stopped (`running`: it runs now, so this stops it);
// the model reloads the car afterwards so the card, tile and badge follow.
CarCommand antiMoldRunOrStop(std::string vin, bool running);
// Anti Mold after every drive, on or off.
CarCommand antiMoldAfterDrives(std::string vin, bool on);

}  // namespace qv::app::commands
