#pragma once
// One timeline entry of both widgets: from when it shows, the car's snapshot
// (none: the empty state says why), the car's picture, the last command's
// feedback, the theme and the widget's own buttons.

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "app/services/widgets/CarSnapshot.h"
#include "app/services/widgets/CommandFeedback.h"
#include "app/services/widgets/WidgetButtons.h"

namespace qv::app::widgets {

inline constexpr const char* kBatteryKind = "com.quorvel.battery";
inline constexpr const char* kControlsKind = "com.quorvel.controls";

struct CarEntry {
    double date = 0;  // s since 1970
    std::optional<CarSnapshot> snap;
    QImage carShot;  // the trimmed photo; null: none
    bool signedOut = false;
    bool noCars = false;
    std::optional<ControlFeedback> feedback;
    std::string theme = "auto";
    std::optional<std::vector<std::string>> buttons;

    // "quorvel://car/<VIN>" with "?page=<page>" when given; none without a
    // snapshot or for a VIN that cannot name a car.
    std::optional<std::string> widgetURL(const std::optional<std::string>& page = std::nullopt) const;
};

}  // namespace qv::app::widgets
