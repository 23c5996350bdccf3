#include "app/dashboard/cards/MediaCardModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/dashboard/DashFormat.h"
#include "core/text/Format.h"
#include "core/text/NumberText.h"

namespace qv::app::pages {

namespace {

constexpr double kDefaultVolumeTop = 11;

std::optional<std::string> nonEmpty(const Latest* latest, std::string_view signal) {
    auto text = latest->string(signal);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

}  // namespace

std::string mediaClockText(double ms) {
    const std::int64_t seconds = std::max<std::int64_t>(0, roundedWhole(ms / 1000).value_or(0));
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

std::optional<double> mediaVolumeFraction(const Latest* latest) {
    const auto volume = latest ? latest->number("MediaAudioVolume") : std::nullopt;
    if (!volume) return std::nullopt;
    const double top = latest->number("MediaAudioVolumeMax").value_or(kDefaultVolumeTop);
    if (!(top > 0)) return std::nullopt;
    return *volume / top;
}

std::optional<std::string> mediaSubtitle(const Latest* latest) {
    if (!latest) return std::nullopt;
    std::string joined;
    for (const char* signal : {"MediaNowPlayingArtist", "MediaNowPlayingAlbum"})
        if (const auto text = nonEmpty(latest, signal)) joined += (joined.empty() ? "" : " \u2014 ") + *text;
    if (!joined.empty()) return joined;
    for (const char* signal : {"MediaNowPlayingStation", "MediaSourceDevice"})
        if (auto text = nonEmpty(latest, signal)) return text;
    // A source that reads as a number ("3", "12.5") is a code, not a name.
    if (auto source = nonEmpty(latest, "MediaPlaybackSource"); source && !readNumberText(*source)) return source;
    return std::nullopt;
}

MediaCardView mediaCardView(const Latest* latest, bool canSendCommands) {
    MediaCardView view;
    const bool playing = latest && latest->string("MediaPlaybackStatus") == "Playing";
    const auto title = latest ? nonEmpty(latest, "MediaNowPlayingTitle") : std::nullopt;
    view.titleKnown = title.has_value();
    view.title = title ? *title : playing ? "Playing" : "Nothing playing";
    view.subtitle = mediaSubtitle(latest);

    const auto duration = latest ? latest->number("MediaDurationMs") : std::nullopt;
    if (duration && *duration > 0) {
        const double elapsed = latest->number("MediaElapsedMs").value_or(0);
        view.progress = std::clamp(std::min(elapsed, *duration) / *duration, 0.0, 1.0);
        view.clock = mediaClockText(elapsed) + " / " + mediaClockText(*duration);
    }

    const bool allowed = !latest || latest->boolean("MediaRemoteControlEnabled") != false;
    view.showsControls = canSendCommands && allowed;
    if (view.showsControls) {
        view.transport = {
            {"media_prev_fav", "star", "Previous favourite", false},
            {"media_prev_track", "backward.fill", "Previous track", false},
            {"media_toggle_playback", playing ? "pause.circle.fill" : "play.circle.fill", playing ? "Pause" : "Play",
             true},
            {"media_next_track", "forward.fill", "Next track", false},
            {"media_next_fav", "star.fill", "Next favourite", false},
        };
        view.volumeDown = {"media_volume_down", "speaker.wave.1", "Volume down", false};
        view.volumeUp = {"media_volume_up", "speaker.wave.3", "Volume up", false};
    }
    const auto fraction = mediaVolumeFraction(latest);
    view.volumeFraction = fraction ? std::clamp(*fraction, 0.0, 1.0) : 0;
    const auto percent = fraction ? roundedWhole(*fraction * 100) : std::nullopt;
    view.volumeText = percent ? std::to_string(*percent) + "%" : std::string(kMissing);
    return view;
}

}  // namespace qv::app::pages
