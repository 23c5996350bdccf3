#pragma once
// The media card's rules: what the car plays, how far, the volume, and which
// controls the member gets.

#include <optional>
#include <string>
#include <vector>

#include "core/model/Latest.h"

namespace qv::app::pages {

struct MediaButton {
    std::string command;  // "media_toggle_playback", …
    std::string symbol;   // the glyph's name
    std::string help;     // tooltip and accessible name
    bool prominent = false;
    bool operator==(const MediaButton&) const = default;
};

struct MediaCardView {
    std::string title;
    bool titleKnown = false;  // a real title, in primary ink
    std::optional<std::string> subtitle;
    std::optional<double> progress;  // 0…1; absent without a duration
    std::string clock;               // "1:24 / 3:05"
    bool showsControls = false;
    std::vector<MediaButton> transport;
    MediaButton volumeDown;
    MediaButton volumeUp;
    double volumeFraction = 0;  // for the bar
    std::string volumeText;     // "45%", "—"
    bool operator==(const MediaCardView&) const = default;
};

MediaCardView mediaCardView(const Latest* latest, bool canSendCommands);

// "%d:%02d" of whole seconds, never negative; minutes are not split into hours.
std::string mediaClockText(double ms);
// Volume over its top (11 when the car sends none); absent for a top ≤ 0.
std::optional<double> mediaVolumeFraction(const Latest* latest);
std::optional<std::string> mediaSubtitle(const Latest* latest);

}  // namespace qv::app::pages
