#pragma once
// The send panel's logic without widgets: its texts, the outcome it records
// for the share panel, and the two blocking server steps (list the cars,
// send the place) that the view runs on workers.

#include "core/model/Car.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv::app::shell::share {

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

// ---- listing the cars ----------------------------------------------------

struct NoSignIn {};
struct DemoMember {};
struct CarsListed {
    std::vector<Vehicle> vehicles;  // only cars the member may control, in the server's order
    std::optional<std::string> sessionScope;
};
struct ListFailed {
    std::string error;  // what the member sees
};
using ListResult = std::variant<NoSignIn, DemoMember, CarsListed, ListFailed>;

// The sign-in check and the car list on the quick session. A session that
// changes under way is a failure with `kAccountChanged`. Worker threads.
ListResult listCars();

// ---- sending -------------------------------------------------------------

struct Sent {};
struct SendFailed {
    std::string error;
};
using SendResult = std::variant<Sent, SendFailed>;

// POST "/api/app/command/<vin>/navigation_request" {"value": destination} on
// the main session; a 2xx answer without "ok": true is a refusal. Worker threads.
SendResult sendDestination(const std::string& vin, const std::string& destination);

}  // namespace qv::app::shell::share
