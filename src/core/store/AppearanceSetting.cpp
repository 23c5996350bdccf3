#include "core/store/AppearanceSetting.h"

#include <array>

#include "core/store/Preferences.h"

namespace qv::appearance {
bool isKnown(std::string_view value) {
    static constexpr std::array<std::string_view, 5> known{"auto", "light", "dark", "art", "space"};
    for (auto candidate : known) {
        if (candidate == value) return true;
    }
    return false;
}

std::string value() {
    // The shared copy first: the widgets follow it.
    auto text = prefs::get(prefs::appearance);
    if (text.empty()) text = prefs::get(prefs::appAppearance);
    if (isKnown(text)) return text;
    return std::string(kDefault);
}

bool setValue(std::string_view newValue) {
    if (value() == newValue) return false;
    prefs::set(prefs::appearance, std::string(newValue));
    prefs::set(prefs::appAppearance, std::string(newValue));
    return true;
}

}  // namespace qv::appearance
