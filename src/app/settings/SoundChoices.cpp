#include "app/settings/SoundChoices.h"

#include <cctype>

namespace qv::app::pages::settings {

const std::vector<SoundStyle>& soundStyles() {
    static const std::vector<SoundStyle> styles{
        {"quorvel", "Quorvel sounds", "A sound for each kind of alert."},
        {"chime", "Quorvel chime", "One chime; serious alerts keep their own."},
        {"system", "Device sound", "The sound this device plays for any app."},
        {"none", "None", "Alerts arrive silently."},
    };
    return styles;
}

const std::vector<VolumeChoice>& volumeChoices() {
    static const std::vector<VolumeChoice> volumes{{"soft", "Soft"}, {"normal", "Normal"}, {"loud", "Loud"}};
    return volumes;
}

std::string knownSoundStyle(const std::optional<std::string>& value) {
    if (value)
        for (const auto& style : soundStyles())
            if (*value == style.value) return *value;
    return "quorvel";
}

std::string knownVolume(const std::optional<std::string>& value) {
    if (value)
        for (const auto& volume : volumeChoices())
            if (*value == volume.value) return *value;
    return "normal";
}

std::string soundCaption(const std::string& style) {
    for (const auto& known : soundStyles())
        if (style == known.value) return known.caption;
    return {};
}

bool volumeApplies(const std::string& style) { return style == "quorvel" || style == "chime"; }

std::string previewVolume(const std::string& style, const std::string& volume) {
    return volumeApplies(style) ? volume : "normal";
}

std::string soundSavedText(const std::string& style) {
    for (const auto& known : soundStyles())
        if (style == known.value) return std::string("Notification sound: ") + known.label;
    return "Notification sound: " + style;
}

std::string volumeSavedText(const std::string& volume) {
    std::string shown = volume;
    if (!shown.empty()) shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    return "Notification volume: " + shown;
}

}  // namespace qv::app::pages::settings
