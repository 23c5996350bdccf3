#include "app/services/widgets/WidgetConfigForm.h"

#include <algorithm>

#include "core/model/Account.h"
#include "core/model/Car.h"

namespace qv::app::widgets {

namespace {

struct ThemeText {
    const char* title;
    const char* subtitle;
};
// In the order of `themeOptions()`.
constexpr ThemeText kThemeTexts[] = {{"Auto", "Follows this device's light & dark"},
                                     {"Match the app", "Whatever Quorvel is set to"},
                                     {"Art", ""},
                                     {"Light", ""},
                                     {"Dark", ""},
                                     {"Space", ""}};

}  // namespace

std::vector<ConfigChoice> carChoices(const std::optional<Summary>& summary, const std::optional<std::string>& chosen) {
    std::vector<ConfigChoice> choices = {{"", "The car selected in Quorvel", ""}};
    if (summary && summary->vehicles) {
        for (const Vehicle& vehicle : *summary->vehicles) {
            const auto& name = vehicle.name.wrappedValue;
            choices.push_back({vehicle.vin, name && !name->empty() ? *name : vehicle.vin, ""});
        }
    }
    if (chosen && !chosen->empty() &&
        std::none_of(choices.begin(), choices.end(), [&](const ConfigChoice& c) { return c.value == *chosen; }))
        choices.push_back({*chosen, *chosen, "Not in the car list"});
    return choices;
}

std::vector<ConfigChoice> themeChoices() {
    std::vector<ConfigChoice> choices;
    const auto& options = themeOptions();
    for (std::size_t i = 0; i < options.size(); ++i)
        choices.push_back({std::string(options[i]), kThemeTexts[i].title, kThemeTexts[i].subtitle});
    return choices;
}

std::vector<ConfigChoice> buttonsModeChoices() {
    return {{"app", "Same as the app", "The tiles at the top of Controls"},
            {"custom", "Custom", "Choose them for this widget"}};
}

std::vector<ConfigChoice> buttonChoices() {
    std::vector<ConfigChoice> choices;
    for (const ButtonOption& option : buttonOptions())
        choices.push_back({std::string(option.id), std::string(option.title), ""});
    return choices;
}

ConfigRows configRows(WidgetSize size, ButtonsMode mode) {
    if (size == WidgetSize::small) return {};
    return {true, mode == ButtonsMode::custom};
}

}  // namespace qv::app::widgets
