#pragma once
// The plain sentences under the delivery card that tell how alerts reach this
// computer: the delivery route and the e-mail address, a warning while the
// desktop delivers no notifications, the five-minute background check and
// the last send to a car. Built from what this device recorded; they change
// nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/FormatContext.h"

namespace qv::app::pages::settings {

// What the sentences are built from. Times are seconds since 1970; 0 is never.
struct DeliveryFacts {
    double pushRegisteredAt = 0;
    bool pushServerReady = false;
    double checkLastRunAt = 0;
    std::string checkLastOutcome;
    std::int64_t checkRunsToday = 0;
    double lastShareAt = 0;
    std::string lastShareVia;
    std::vector<std::string> lastShareTypes;
    std::string lastShareOutcome;
    bool notificationsDenied = false;  // the desktop's notification service does not answer
    std::string emailAddress;          // as `notificationEmailAddress` gives it
};

// The facts as this device holds them now; `notificationsDenied` and the
// address are the caller's.
DeliveryFacts recordedDeliveryFacts();

// The member's address when it holds an at sign (the model's user first,
// else the settings' user), else "your account address".
std::string notificationEmailAddress(const std::optional<std::string>& modelUserEmail,
                                     const std::optional<std::string>& settingsUserEmail);

std::string deliveryRouteLine(const DeliveryFacts& facts);
// Only while notifications are switched off.
std::optional<std::string> notificationsOffLine(const DeliveryFacts& facts);
std::string backgroundCheckLine(const DeliveryFacts& facts, const FormatContext& context = {});
std::string sendToCarLine(const DeliveryFacts& facts, const FormatContext& context = {});

}  // namespace qv::app::pages::settings
