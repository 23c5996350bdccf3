#pragma once
// The send panel's logic without widgets: its texts and the outcome it
// records for the share panel. Its server steps are DestinationShareService's.

#include <optional>
#include <string>

#include "core/model/Car.h"

namespace qv::app::share {

inline constexpr const char* kAccountChanged = "Your account changed. Reload your cars to continue.";
inline constexpr const char* kAccountChangedWhileSending =
    "Your account changed while sending. Check the car before trying again.";
inline constexpr const char* kDemoRefused = "Location sharing is unavailable in the read-only demo.";
inline constexpr const char* kNoControlledCars = "No cars with control access are available for this account.";
inline constexpr const char* kNotSignedIn = "Open Quorvel and sign in, then share the location again.";
inline constexpr const char* kHandedOver =
    "This panel can't see your Quorvel sign-in on this device. Open Quorvel \u2014 the car picker is waiting "
    "there with this destination.";
inline constexpr const char* kNotAccepted = "Tesla did not accept the destination.";

// The text accepted as a destination (trimmed), or none: empty, too long, or
// a link of a scheme the car's navigation cannot take.
std::optional<std::string> acceptedDestination(const std::string& value);

// The name when there is one, else the VIN.
std::string displayName(const Vehicle& vehicle);
// "Model 3 · VIN …000001" ("Tesla" without a model).
std::string carDetail(const Vehicle& vehicle);
// "2 cars offered, waiting for a choice"
std::string offeredOutcome(std::size_t count);
// "Sending…", "Choose a car", or "Send to <name>".
std::string sendTitle(bool sending, const std::optional<Vehicle>& chosen);

// Records an outcome for the share panel: in the application also the
// channel "the app" and an empty list of item types.
void recordOutcome(bool hostedInShareSheet, const std::string& outcome);

}  // namespace qv::app::share
