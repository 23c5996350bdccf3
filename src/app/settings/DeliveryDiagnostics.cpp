#include "app/settings/DeliveryDiagnostics.h"

#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/text/RelativeDate.h"

namespace qv::app::pages::settings {
namespace {

constexpr const char* kDiagnosticsSeparator = " \u00b7 ";

std::string diagnosticsAgo(double seconds, const FormatContext& context) {
    return formatRelativeDateInWindowWords(seconds * 1000.0, context);
}

std::string diagnosticsJoined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

}  // namespace

DeliveryFacts recordedDeliveryFacts() {
    DeliveryFacts facts;
    facts.pushRegisteredAt = prefs::get(prefs::pushRegisteredAt);
    facts.pushServerReady = prefs::get(prefs::pushServerReady);
    facts.checkLastRunAt = prefs::get(prefs::refreshLastRunAt);
    facts.checkLastOutcome = prefs::get(prefs::refreshLastOutcome);
    facts.checkRunsToday = store::refreshRunsToday();
    facts.lastShareAt = prefs::get(prefs::lastShareAt);
    facts.lastShareVia = prefs::get(prefs::lastShareVia);
    facts.lastShareTypes = prefs::get(prefs::lastShareTypes);
    facts.lastShareOutcome = prefs::get(prefs::lastShareOutcome);
    return facts;
}

std::string notificationEmailAddress(const std::optional<std::string>& modelUserEmail,
                                     const std::optional<std::string>& settingsUserEmail) {
    const std::string chosen = modelUserEmail ? *modelUserEmail : settingsUserEmail.value_or("");
    return chosen.find('@') != std::string::npos ? chosen : "your account address";
}

std::string deliveryRouteLine(const DeliveryFacts& facts) {
    const std::string address = "Email goes to " + facts.emailAddress + ".";
    if (facts.pushRegisteredAt > 0 && facts.pushServerReady)
        return "Push reaches this computer through Apple Push, including when the app is closed. " + address;
    return "Push means this computer: live while a window is open, every five minutes otherwise. " + address;
}

std::optional<std::string> notificationsOffLine(const DeliveryFacts& facts) {
    if (!facts.notificationsDenied) return std::nullopt;
    return "Notifications are switched off for Quorvel in system settings \u2014 nothing can reach this computer "
           "until they are back on.";
}

std::string backgroundCheckLine(const DeliveryFacts& facts, const FormatContext& context) {
    if (!(facts.checkLastRunAt > 0)) return "The five-minute check has not run yet.";
    std::string line = "The five-minute check last ran " + diagnosticsAgo(facts.checkLastRunAt, context);
    if (facts.checkRunsToday >= 1) {
        line += kDiagnosticsSeparator + std::to_string(facts.checkRunsToday) + " run";
        if (facts.checkRunsToday != 1) line += "s";
        line += " today";
    }
    if (!facts.checkLastOutcome.empty()) line += kDiagnosticsSeparator + facts.checkLastOutcome;
    return line + ".";
}

std::string sendToCarLine(const DeliveryFacts& facts, const FormatContext& context) {
    if (!(facts.lastShareAt > 0))
        return "Send to car has not been used from this computer yet \u2014 share a place from a map or a browser "
               "and pick Quorvel.";
    std::string line = "Send to car last used " + diagnosticsAgo(facts.lastShareAt, context) + " via " +
                       (facts.lastShareVia.empty() ? std::string("the share sheet") : facts.lastShareVia);
    if (!facts.lastShareTypes.empty()) line += kDiagnosticsSeparator + diagnosticsJoined(facts.lastShareTypes, ", ");
    if (!facts.lastShareOutcome.empty()) line += kDiagnosticsSeparator + facts.lastShareOutcome;
    return line + ".";
}

}  // namespace qv::app::pages::settings
