#include "core/store/AppearanceSetting.h"

#include <array>

#include "core/store/Store.h"

namespace qv::appearance {
namespace {
constexpr std::string_view kKey = "appearance";
}

bool isKnown(std::string_view value) {
    static constexpr std::array<std::string_view, 5> known{"auto", "light", "dark", "art", "space"};
    for (auto candidate : known) {
        if (candidate == value) return true;
    }
    return false;
}

std::string value() {
    auto text = Store::shared().string(kKey);
    if (!text) text = Store::standard().string(kKey);
    if (text && isKnown(*text)) return *text;
    return std::string(kDefault);
}

bool setValue(std::string_view newValue) {
    if (value() == newValue) return false;
    Store::shared().set(kKey, std::string(newValue));
    Store::standard().set(kKey, std::string(newValue));
    return true;
}

}  // namespace qv::appearance
