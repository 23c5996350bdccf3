#pragma once
// The cells of the wide face's reading panel, beside the cluster gauge:
// built from the member's layout, the driving state and the newest signals,
// packed two to a row (a destination takes a whole row), as many rows as
// the panel's height holds, and the value size that those rows leave.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/driving/HudReadings.h"

namespace qv::app::pages {

// The colour a value rests in; the widget picks the appearance's colour.
enum class PanelTone { plain, dim, drive, regen, alarm };
enum class PanelChip { heater, hvac };

struct PanelItem {
    std::string id;
    std::string caption;
    std::string value;
    PanelTone tone = PanelTone::plain;
    bool wide = false;
    std::vector<PanelChip> chips;
    std::optional<std::string> detail;
    bool operator==(const PanelItem&) const = default;
};

std::vector<PanelItem> clusterPanelItems(const HudSources& sources, const HudLayout& layout, const HudUnits& units,
                                         const std::function<std::string(double minutes)>& clock);
std::vector<std::vector<PanelItem>> clusterPanelRows(const std::vector<PanelItem>& items, double height);
double clusterPanelValueSize(std::size_t rows, double height);

// "31–38 °C": the lower figure without its unit.
std::string temperatureRangeText(const std::string& minText, const std::string& maxText);

}  // namespace qv::app::pages
