#include "app/admin/TelemetryTexts.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/model/ReadableText.h"
#include "core/text/CountText.h"
#include "core/text/Format.h"

namespace qv::app::pages::telemetry {
namespace {

constexpr std::int64_t kHighestPort = 65535;
// The units the age of the last data counts in (as "last data 5m ago" does).
constexpr double kMinuteMs = 60'000;
constexpr double kHourMs = 3'600'000;
constexpr double kDayMs = 86'400'000;
constexpr std::size_t kLongestPortText = 6;  // "+65535"

const TelemetryVin::ConfigData* configOf(const TelemetryVin& car) {
    if (!car.config || !car.config->data) return nullptr;
    return &*car.config->data;
}

bool isTrue(const std::optional<bool>& flag) { return flag.value_or(false); }

}  // namespace

Badge receiverBadge(const std::optional<TelemetryReceiver>& receiver) {
    if (!receiver || !isTrue(receiver->running)) return {"off", design::QVTone::Neutral};
    std::string text = "listening on " + std::to_string(receiver->port.value_or(kDefaultReceiverPort));
    if (isTrue(receiver->tls)) text += " (TLS)";
    return {text, design::QVTone::Good};
}

std::optional<Badge> keyBadge(const TelemetryVin& car) {
    if (car.key_paired && !*car.key_paired) return Badge{"key not paired", design::QVTone::Warning};
    return std::nullopt;
}

bool configPresent(const TelemetryVin& car) {
    const auto* config = configOf(car);
    return config && isTrue(config->present);
}

Badge streamBadge(const TelemetryVin& car, double nowMs) {
    const auto last = car.stream ? car.stream->lastMessageAt : std::nullopt;
    if (last && nowMs - *last < kLiveWindowMs)
        return {"live \u00b7 " + formatCount(car.stream->signalCount.value_or(0), "signal", "signals"),
                design::QVTone::Good};
    if (last && *last > 0) return {"last data " + formatAgo(*last, FormatContext{{}, {}, nowMs})};
    if (configPresent(car))
        return {std::string(isTrue(configOf(car)->synced) ? "configured" : "config sent") + " \u2014 no data yet"};
    return {"not streaming"};
}

std::optional<double> streamBadgeChangesAt(const TelemetryVin& car, double nowMs) {
    const auto last = car.stream ? car.stream->lastMessageAt : std::nullopt;
    if (!last || !std::isfinite(*last) || !std::isfinite(nowMs)) return std::nullopt;
    const double age = nowMs - *last;
    if (age < kLiveWindowMs) return *last + kLiveWindowMs;
    if (*last <= 0) return std::nullopt;
    // The live window is longer than a minute, so the age is never told in seconds.
    const double unit = age < kHourMs ? kMinuteMs : age < kDayMs ? kHourMs : kDayMs;
    return *last + (std::floor(age / unit) + 1) * unit;
}

std::string receiverFooter(const std::optional<TelemetryStatus>& status) {
    const std::string host =
        status && status->hostname && !status->hostname->empty() ? *status->hostname : "no hostname yet";
    const auto port =
        status && status->receiver && status->receiver->port ? *status->receiver->port : kDefaultReceiverPort;
    return "Tesla's push channel: each car opens a connection to " + host +
           " and streams its signals \u2014 speed, location, pack voltage \u2014 the moment they change. No "
           "polling, no waking, and the regular poller automatically stands down for a car whose stream is live. "
           "Two things must be true per car: the virtual key is paired (see the Virtual key section), and the "
           "hostname below reaches this receiver. Cars authenticate with mutual TLS, which the Cloudflare-proxied "
           "tunnel cannot pass through \u2014 point the streaming hostname straight at this machine (port-forward "
           "or L4 passthrough to local port " +
           std::to_string(port) + ").";
}

namespace {

std::optional<std::string> refusalText(const std::optional<std::string>& code) {
    static const std::array<std::pair<const char*, const char*>, 7> kRefusals{{
        {"key_not_paired", "The virtual key isn\u2019t on this car yet \u2014 pair it first, then try again."},
        {"unsupported_hardware", "Tesla refused: this car's hardware can't stream telemetry."},
        {"unsupported_firmware",
         "Tesla refused: this car's firmware is too old to stream. Try again after its next update."},
        {"max_configs", "Tesla refused: this car already holds the maximum number of streaming configs."},
        {"no_hostname", "Set the streaming hostname first (or configure the tunnel so one can be derived)."},
        {"no_fleet_key", "This server has no fleet key yet \u2014 generate the virtual key first."},
        {"sign_failed", "Could not sign the streaming config."},
    }};
    if (code)
        for (const auto& [known, text] : kRefusals)
            if (*code == known) return text;
    return std::nullopt;
}

}  // namespace

std::string enableFailureText(const std::optional<std::string>& code, const std::optional<std::string>& message) {
    if (auto refusal = refusalText(code)) return *refusal;
    std::string told;
    for (const auto* part : {&code, &message}) {
        if (!*part || (*part)->empty()) continue;
        if (!told.empty()) told += ' ';
        told += **part;
    }
    return told.empty() ? "Could not enable." : "Could not enable: " + told;
}

std::string disableFailureText(const std::optional<std::string>& error) {
    return "Could not disable: " + error.value_or("");
}

std::string configErrorText(const std::string& error) {
    if (auto refusal = refusalText(error)) return *refusal;
    return readableText(error);
}

int streamingSkipCount(const std::optional<Summary>& summary) {
    if (!summary || !summary->poller) return 0;
    const auto* poller = summary->poller->asObject();
    if (!poller) return 0;
    const auto result = poller->find("last_result");
    if (result == poller->end() || !result->second.asObject()) return 0;
    const auto& lastResult = *result->second.asObject();
    const auto skipped = lastResult.find("skipped");
    if (skipped == lastResult.end() || !skipped->second.asArray()) return 0;
    int count = 0;
    for (const auto& entry : *skipped->second.asArray()) {
        const auto* object = entry.asObject();
        if (!object) continue;
        const auto state = object->find("state");
        if (state != object->end() && state->second.asString() && *state->second.asString() == "streaming") ++count;
    }
    return count;
}

std::string trimSpacesAndTabs(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<std::int64_t> publicPortToSend(const std::string& typed) {
    const std::string text = trimSpacesAndTabs(typed);
    if (text.empty()) return kDefaultPublicPort;
    const std::string digits = text.front() == '+' ? text.substr(1) : text;
    if (digits.empty() || text.size() > kLongestPortText) return std::nullopt;
    std::int64_t port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > kHighestPort) return std::nullopt;
    return port;
}

}  // namespace qv::app::pages::telemetry
