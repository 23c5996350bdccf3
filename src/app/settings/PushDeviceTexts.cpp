#include "app/settings/PushDeviceTexts.h"

#include <map>

#include "core/text/CountText.h"
#include "core/text/RelativeDate.h"

namespace qv::app::pages::settings {
namespace {

constexpr const char* kPushDetailSeparator = " \u00b7 ";

std::string pushCounted(std::int64_t count, const char* one, const char* other) {
    return formatCount(double(count), one, other);
}

// Apple's push service answers a failure with a reason code
// ("BadDeviceToken"): the member reads what it means. Any other text is the
// server's own words and stays.
std::string pushFailureWords(const std::string& reason) {
    static const std::map<std::string, std::string, std::less<>> words{
        {"BadDeviceToken", "the device's push address is not valid"},
        {"Unregistered", "the app is no longer on the device"},
        {"DeviceTokenNotForTopic", "the device's push address belongs to another app"},
        {"BadTopic", "the app's identity was refused"},
        {"TopicDisallowed", "the app may not be reached with this key"},
        {"ExpiredProviderToken", "the push key's sign-in has expired"},
        {"InvalidProviderToken", "the push key was refused"},
        {"TooManyRequests", "too many pushes to this device"},
        {"PayloadTooLarge", "the alert was too large"},
        {"InternalServerError", "Apple's push service failed"},
        {"ServiceUnavailable", "Apple's push service was unavailable"},
    };
    const auto found = words.find(reason);
    return found == words.end() ? reason : found->second;
}

}  // namespace

std::string pushPlatformSymbol(const std::optional<std::string>& platform) {
    if (platform == "macos") return "laptopcomputer";
    if (platform == "ios") return "iphone";
    if (platform == "web-mobile") return "iphone.gen1";
    return "globe";
}

std::string pushDeviceTitle(const PushDevice& device) {
    if (device.name) return *device.name;
    if (device.platform) return *device.platform;
    return "Device";
}

bool isThisComputer(const PushDevice& device, const std::optional<std::string>& storedToken) {
    return device.kind == "apple" && storedToken && device.id == *storedToken;
}

std::vector<std::string> pushDeviceBadges(const PushDevice& device, bool thisComputer) {
    std::vector<std::string> badges;
    if (thisComputer) badges.emplace_back("this computer");
    if (device.env == "sandbox") badges.emplace_back("Xcode build");
    return badges;
}

PushDeviceDetail pushDeviceDetail(const PushDevice& device, const FormatContext& context) {
    std::vector<std::string> parts;
    if (device.created_at && *device.created_at > 0)
        parts.push_back("since " + formatRelativeDateInWindowWords(*device.created_at, context));
    // An empty failure text is no failure.
    const bool failing = device.last_error && !device.last_error->empty();
    if (failing)
        parts.push_back("last push failed" + std::string(kPushDetailSeparator) + pushFailureWords(*device.last_error));
    else if (device.last_ok && *device.last_ok > 0)
        parts.push_back("last push " + formatRelativeDateInWindowWords(*device.last_ok, context));
    else if (device.kind == "apple")
        parts.emplace_back("registered");
    PushDeviceDetail detail;
    for (const auto& part : parts) {
        if (!detail.text.empty()) detail.text += kPushDetailSeparator;
        detail.text += part;
    }
    detail.failing = failing;
    return detail;
}

PushTestOutcome pushTestOutcome(const PushTestResponse& answer) {
    std::vector<std::string> items;
    if (answer.web) items.push_back(pushCounted(answer.web->sent.value_or(0), "browser", "browsers"));
    if (const auto& apple = answer.apple) {
        if (apple->error)
            items.push_back("apps: " + pushFailureWords(*apple->error));
        else if (apple->reason)
            items.push_back("apps: " + *apple->reason);
        else
            items.push_back(pushCounted(apple->sent.value_or(0), "app", "apps"));
    }
    if (answer.email) items.push_back(answer.email->error ? "email: " + *answer.email->error : "your inbox");
    const std::int64_t failed =
        (answer.web ? answer.web->failed.value_or(0) : 0) + (answer.apple ? answer.apple->failed.value_or(0) : 0);
    if (items.empty()) return {"Nothing to send to yet \u2014 register a device first", true};
    std::string text = "Test sent to ";
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
    if (failed >= 1) text += " \u2014 " + std::to_string(failed) + " failed, see the device list";
    return {text, failed >= 1};
}

}  // namespace qv::app::pages::settings
