#pragma once
// What a widget's configuration ("Car, Theme & Buttons") offers: the choices
// of each row and which rows a widget of a size shows. The buttons are rows
// only where the widget has a row of them (the medium and large sizes), and
// their five choices only while they are "Custom".

#include <optional>
#include <string>
#include <vector>

#include "app/services/widgets/WidgetPlacements.h"
#include "core/model/RecordDeclarations.h"

namespace qv::app::widgets {

struct ConfigChoice {
    std::string value;
    std::string title;
    std::string subtitle;  // may be empty

    bool operator==(const ConfigChoice&) const = default;
};

// "The car selected in Quorvel" (value empty) first, then the cached cars by
// name. A chosen car the list no longer holds stays offered, by its VIN, so
// that saving the form keeps it.
std::vector<ConfigChoice> carChoices(const std::optional<Summary>& summary, const std::optional<std::string>& chosen);
std::vector<ConfigChoice> themeChoices();
std::vector<ConfigChoice> buttonsModeChoices();
std::vector<ConfigChoice> buttonChoices();

struct ConfigRows {
    bool buttonsMode = false;  // "Buttons": same as the app, or custom
    bool buttons = false;      // "Button 1" … "Button 5"
};
ConfigRows configRows(WidgetSize size, ButtonsMode mode);

}  // namespace qv::app::widgets
