#include "app/kit/FeedBadgeModel.h"

#include <QCoreApplication>

namespace qv::design {

namespace {
QString tr(const char* text) { return QCoreApplication::translate("FeedBadge", text); }
}  // namespace

FeedBadgeState feedBadgeState(const std::optional<Vehicle>& vehicle, std::optional<bool> liveOverride) {
    const bool live = liveOverride ? *liveOverride : vehicle && vehicle->streaming.value_or(false);
    if (live)
        return {tr("Live telemetry"), FeedTone::Good, true,
                tr("This car streams its data live via Fleet Telemetry \u2014 polling stands down while the stream is "
                   "fresh.")};
    if (vehicle && vehicle->streaming_set.value_or(false)) {
        const std::string state = vehicle->state.value_or(std::string());
        QString text = tr("Live feed delayed");
        if (state == "asleep") text = tr("Streaming \u00B7 asleep");
        if (state == "offline") text = tr("Streaming \u00B7 offline");
        return {text, FeedTone::Neutral, false,
                tr("Streaming is configured. When the car is awake and telemetry is delayed, automatic API reads check "
                   "for current data.")};
    }
    return {tr("Periodic updates"), FeedTone::Neutral, false, tr("This car is fed by API polling.")};
}

}  // namespace qv::design
