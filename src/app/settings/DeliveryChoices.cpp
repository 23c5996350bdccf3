#include "app/settings/DeliveryChoices.h"

namespace qv::app::pages::settings {

const std::vector<DeliveryChoice>& channelChoices() {
    static const std::vector<DeliveryChoice> choices{{"push", "Push"}, {"email", "Email"}, {"both", "Both"}};
    return choices;
}

const std::vector<DeliveryChoice>& severityChoices() {
    static const std::vector<DeliveryChoice> choices{{"none", "Off \u2014 automatic alerts only"},
                                                     {"warning", "Warnings or worse"},
                                                     {"serious", "Serious or worse"},
                                                     {"critical", "Critical only"}};
    return choices;
}

const std::vector<DeliveryChoice>& digestChoices() {
    static const std::vector<DeliveryChoice> choices{
        {"off", "Off"}, {"weekly", "Weekly (Mondays)"}, {"monthly", "Monthly (1st)"}};
    return choices;
}

std::string channelOf(const std::optional<ServerSettings>& settings) {
    return settings && settings->notify_channel ? *settings->notify_channel : "push";
}

std::string severityOf(const std::optional<ServerSettings>& settings) {
    if (!settings || !settings->notify_min_severity) return "none";
    // The server's older level "info" no longer has a choice of its own.
    return *settings->notify_min_severity == "info" ? "warning" : *settings->notify_min_severity;
}

std::string digestOf(const std::optional<ServerSettings>& settings) {
    return settings && settings->email_digest ? *settings->email_digest : "off";
}

std::string channelSavedText(const std::string& value) { return "Alerts go to " + value; }

std::string severitySavedText(const std::string& value) {
    if (value == "none") return "Automatic alerts off; enabled notifications stay on";
    if (value == "critical") return "Only critical";
    return "Only " + value + " or worse";
}

std::string digestSavedText(const std::string& value) {
    return value == "off" ? "Digest off" : "Digest on \u2014 " + value;
}

}  // namespace qv::app::pages::settings
