#pragma once
// The entries both widgets are given: the placeholder, the quick entry that
// never waits for the network, and the timeline built from a fresh load.

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "app/services/widgets/WidgetTimeline.h"

namespace qv::app::widgets {

// The car's photo from the cached pictures only; null when there is none.
using CarPhotoSource = std::function<QImage(const std::string& vin)>;

CarEntry placeholderEntry(double now);
std::optional<ControlFeedback> feedbackForSnapshot(const std::optional<CarSnapshot>& snap, double now);
CarEntry makeSnapshotEntry(const CarConfig& config, bool isPreview, const WidgetSources& sources,
                           const CarPhotoSource& photo);
CarEntry makeTimelineEntry(const CarConfig& config, std::optional<double> notBefore, const WidgetSources& sources,
                           const CarPhotoSource& photo);
// The whole request: the not-before time, the base entry, the timeline.
Timeline timelineFor(const CarConfig& config, const WidgetSources& sources, const CarPhotoSource& photo);

}  // namespace qv::app::widgets
