#include "app/kit/LayoutEditorModel.h"

#include <algorithm>

namespace qv::design {

LayoutEditorModel::LayoutEditorModel(std::vector<LayoutEditorItem> items, const std::vector<std::string>& order,
                                     std::set<std::string> hidden, std::vector<std::string> defaultOrder,
                                     std::set<std::string> defaultHidden)
    : items_(std::move(items)),
      hidden_(std::move(hidden)),
      defaultOrder_(std::move(defaultOrder)),
      defaultHidden_(std::move(defaultHidden)) {
    order_ = completeOrder(order);
}

std::vector<std::string> LayoutEditorModel::completeOrder(const std::vector<std::string>& wanted) const {
    std::vector<std::string> out;
    std::set<std::string> listed;
    for (const auto& id : wanted)
        if (item(id) && listed.insert(id).second) out.push_back(id);
    for (const auto& entry : items_)
        if (listed.insert(entry.id).second) out.push_back(entry.id);
    return out;
}

const LayoutEditorItem* LayoutEditorModel::item(const std::string& id) const {
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& entry) { return entry.id == id; });
    return found == items_.end() ? nullptr : &*found;
}

std::vector<const LayoutEditorItem*> LayoutEditorModel::orderedItems() const {
    std::vector<const LayoutEditorItem*> rows;
    for (const auto& id : order_)
        if (const auto* entry = item(id)) rows.push_back(entry);
    return rows;
}

bool LayoutEditorModel::setShown(const std::string& id, bool shown) {
    const auto* entry = item(id);
    if (!entry || entry->lockedNote || isShown(id) == shown) return false;
    if (shown)
        hidden_.erase(id);
    else
        hidden_.insert(id);
    return true;
}

bool LayoutEditorModel::canMove(std::size_t position, int step) const {
    if (position >= order_.size()) return false;
    const auto target = static_cast<long long>(position) + step;
    return step != 0 && target >= 0 && target < static_cast<long long>(order_.size());
}

bool LayoutEditorModel::moveItem(std::size_t position, int step) {
    if (!canMove(position, step)) return false;
    std::swap(order_[position], order_[std::size_t(static_cast<long long>(position) + step)]);
    return true;
}

bool LayoutEditorModel::moveTo(std::size_t from, std::size_t to) {
    if (from >= order_.size() || to >= order_.size() || from == to) return false;
    std::string id = std::move(order_[from]);
    order_.erase(order_.begin() + static_cast<long>(from));
    order_.insert(order_.begin() + static_cast<long>(to), std::move(id));
    return true;
}

void LayoutEditorModel::reset() {
    order_ = completeOrder(defaultOrder_);
    hidden_ = defaultHidden_;
}

}  // namespace qv::design
