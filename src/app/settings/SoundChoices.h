#pragma once
// The notification sounds card's choices: the four sound styles with their
// captions, the three volumes, and what a change or a preview plays.

#include <optional>
#include <string>
#include <vector>

namespace qv::app::pages::settings {

struct SoundStyle {
    const char* value;    // "notify_sound"
    const char* label;    // the picker's text, also in the toast
    const char* caption;  // under the picker while chosen
};
const std::vector<SoundStyle>& soundStyles();

struct VolumeChoice {
    const char* value;  // "notify_volume"
    const char* label;
};
const std::vector<VolumeChoice>& volumeChoices();

// A known style or volume as it is; anything else (absent included) the default.
std::string knownSoundStyle(const std::optional<std::string>& value);
std::string knownVolume(const std::optional<std::string>& value);

// The caption of a style ("" for an unknown one).
std::string soundCaption(const std::string& style);
// Only the application's own sound files have volumes: "quorvel" and "chime".
bool volumeApplies(const std::string& style);
// The volume a gallery preview plays at under the chosen style and volume.
std::string previewVolume(const std::string& style, const std::string& volume);

// "Notification sound: Device sound", "Notification volume: Loud".
std::string soundSavedText(const std::string& style);
std::string volumeSavedText(const std::string& volume);

// What a change plays: the chime, at the current volume after a style change
// to one of the own styles (nothing for the others), at the new volume after
// any volume change.
inline constexpr const char* kChangeSound = "chime";

}  // namespace qv::app::pages::settings
