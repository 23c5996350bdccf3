#pragma once
// What the push block says about the member's push devices: a row's symbol,
// title, badges and detail, and the toast of a test push.

#include <optional>
#include <string>
#include <vector>

#include "core/model/PushDevices.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages::settings {

// "laptopcomputer", "iphone", "iphone.gen1", else "globe".
std::string pushPlatformSymbol(const std::optional<std::string>& platform);
// `name`, else `platform`, else "Device".
std::string pushDeviceTitle(const PushDevice& device);
// An Apple token of this computer: the stored token names the device.
bool isThisComputer(const PushDevice& device, const std::optional<std::string>& storedToken);
// "this computer" and "Xcode build", as they apply.
std::vector<std::string> pushDeviceBadges(const PushDevice& device, bool thisComputer);

struct PushDeviceDetail {
    std::string text;  // the parts joined by " · "; empty when there are none
    bool failing = false;
};
// "since …", then the last failure, the last push, or "registered" for an
// Apple token that was never pushed to.
PushDeviceDetail pushDeviceDetail(const PushDevice& device, const FormatContext& context = {});

struct PushTestOutcome {
    std::string text;
    bool isError = false;
};
// "Test sent to 1 browser, 2 apps, your inbox", with " — N failed, see the
// device list" and as an error when a channel failed; "Nothing to send to
// yet — register a device first" as an error when no channel answered.
PushTestOutcome pushTestOutcome(const PushTestResponse& answer);

inline constexpr double kPushTestToastSeconds = 4;
inline constexpr double kForgottenToastSeconds = 2;
inline constexpr const char* kForgottenText = "Device forgotten";
inline constexpr const char* kForgetFailedPrefix = "Could not forget the device: ";
inline constexpr const char* kTestFailedPrefix = "Test failed: ";

}  // namespace qv::app::pages::settings
