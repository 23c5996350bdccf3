#include "app/model/HudLayoutEditing.h"

#include "app/model/ViewPreferences.h"

namespace qv::app {

design::LayoutEditorModel hudLayoutEditorModel(const HudLayout& layout) {
    std::vector<design::LayoutEditorItem> items;
    for (const HudItem item : allHudItems())
        items.push_back({std::string(hudItemId(item)), std::string(hudItemTitle(item)), std::nullopt,
                         std::string(hudItemHint(item))});
    std::vector<std::string> order;
    std::set<std::string> hidden;
    for (const auto& entry : layout.entries()) {
        order.push_back(entry.id);
        if (!entry.on) hidden.insert(entry.id);
    }
    std::vector<std::string> defaultOrder;
    for (const auto& entry : HudLayout::defaultEntries()) defaultOrder.push_back(entry.id);
    return design::LayoutEditorModel(std::move(items), order, std::move(hidden), std::move(defaultOrder), {});
}

std::string storeHudLayout(const std::vector<std::string>& order, const std::set<std::string>& off) {
    const WriteResult written = ViewPreferences::setDrivingLayout(HudLayout::fromOrder(order, off).raw());
    return written ? std::string() : written.reason();
}

}  // namespace qv::app
