#include "app/services/widgets/WidgetProvider.h"

#include "core/store/Preferences.h"

namespace qv::app::widgets {

namespace {

QImage photoOf(const CarPhotoSource& photo, const std::optional<std::string>& vin) {
    if (!photo || !vin || !isCarId(*vin)) return {};
    return photo(*vin);
}

CarEntry emptyEntry(const CarConfig& config, double now, bool signedOut, bool noCars) {
    CarEntry entry;
    entry.date = now;
    entry.signedOut = signedOut;
    entry.noCars = noCars;
    entry.theme = config.theme;
    return entry;
}

bool cachedListIsEmpty() {
    const auto summary = cachedSummary();
    return summary && summary->vehicles && summary->vehicles->empty();
}

}  // namespace

CarEntry placeholderEntry(double now) {
    CarEntry entry;
    entry.date = now;
    entry.snap = CarSnapshot::placeholder(now);
    return entry;
}

std::optional<ControlFeedback> feedbackForSnapshot(const std::optional<CarSnapshot>& snap, double now) {
    if (!snap || snap->vin.empty()) return std::nullopt;
    auto feedback = currentFeedback(now);
    if (!feedback || feedback->vin != snap->vin) return std::nullopt;
    return feedback;
}

CarEntry makeSnapshotEntry(const CarConfig& config, bool isPreview, const WidgetSources& sources,
                           const CarPhotoSource& photo) {
    const double now = sources.now();
    CarEntry entry = emptyEntry(config, now, false, false);
    if (isPreview) {
        entry.snap = CarSnapshot::placeholder(now);
        entry.carShot = photoOf(photo, config.car ? config.car : prefs::get(prefs::selectedVIN));
    } else if (!sources.signedIn()) {
        entry.signedOut = true;
    } else if (cachedListIsEmpty()) {
        entry.noCars = true;
    } else {
        entry.snap = cachedSnapshot(config, now);
        if (!entry.snap) entry.snap = CarSnapshot::placeholder(now);
        entry.carShot = photoOf(photo, entry.snap->vin);
        entry.feedback = feedbackForSnapshot(entry.snap, now);
    }
    entry.buttons = config.customButtonIds();
    return entry;
}

CarEntry makeTimelineEntry(const CarConfig& config, std::optional<double> notBefore, const WidgetSources& sources,
                           const CarPhotoSource& photo) {
    if (!sources.signedIn()) return emptyEntry(config, sources.now(), true, false);
    auto snap = loadSnapshot(config, notBefore, sources);
    const bool noCars = !snap && sources.signedIn() && cachedListIsEmpty();
    const double now = sources.now();
    CarEntry entry = emptyEntry(config, now, false, noCars);
    entry.snap = snap;
    if (snap && !snap->vin.empty()) entry.carShot = photoOf(photo, snap->vin);
    entry.feedback = feedbackForSnapshot(snap, now);
    return entry;
}

Timeline timelineFor(const CarConfig& config, const WidgetSources& sources, const CarPhotoSource& photo) {
    const auto notBefore = commandNotBefore(config, sources.now());
    return makeTimeline(makeTimelineEntry(config, notBefore, sources, photo), config, sources.now());
}

}  // namespace qv::app::widgets
