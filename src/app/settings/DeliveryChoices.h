#pragma once
// The alert delivery card's choices, as the server spells them and as the
// member reads them, and the toast each saved change shows.

#include <optional>
#include <string>
#include <vector>

#include "core/model/ServerSettings.h"

namespace qv::app::pages::settings {

struct DeliveryChoice {
    const char* value;  // sent to the server
    const char* label;  // shown
};

// "notify_channel": Push, Email, Both.
const std::vector<DeliveryChoice>& channelChoices();
// "notify_min_severity", from "Off — automatic alerts only" to "Critical only".
const std::vector<DeliveryChoice>& severityChoices();
// "email_digest": Off, Weekly, Monthly.
const std::vector<DeliveryChoice>& digestChoices();

// The three choices as the settings hold them: an absent channel is "push",
// an absent severity "none" and the server's old "info" reads "warning", an
// absent digest "off".
std::string channelOf(const std::optional<ServerSettings>& settings);
std::string severityOf(const std::optional<ServerSettings>& settings);
std::string digestOf(const std::optional<ServerSettings>& settings);

// The toasts of a saved change, built on the raw value.
std::string channelSavedText(const std::string& value);
std::string severitySavedText(const std::string& value);
std::string digestSavedText(const std::string& value);

}  // namespace qv::app::pages::settings
