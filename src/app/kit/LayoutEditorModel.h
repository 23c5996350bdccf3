#pragma once
// The layout editor's state: which items are placed in which order and which
// are switched off. The editor knows nothing about where a layout is stored;
// its owner hands it the items, the starting layout and the defaults that
// "Reset" restores. The order always lists every item once and nothing else.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::design {

struct LayoutEditorItem {
    std::string id;
    std::string title;
    // When present the item's switch is locked; the note says why.
    std::optional<std::string> lockedNote = std::nullopt;
    // A line under the title that says what the item shows.
    std::optional<std::string> hint = std::nullopt;
};

class LayoutEditorModel {
public:
    LayoutEditorModel(std::vector<LayoutEditorItem> items, const std::vector<std::string>& order,
                      std::set<std::string> hidden, std::vector<std::string> defaultOrder,
                      std::set<std::string> defaultHidden);

    const std::vector<std::string>& order() const { return order_; }
    const std::set<std::string>& hidden() const { return hidden_; }
    // The rows, in order.
    std::vector<const LayoutEditorItem*> orderedItems() const;
    const LayoutEditorItem* item(const std::string& id) const;

    bool isShown(const std::string& id) const { return !hidden_.contains(id); }
    // A locked item keeps its switch; false when nothing changed.
    bool setShown(const std::string& id, bool shown);

    // Up (-1) or down (+1) by one place; false at the ends.
    bool canMove(std::size_t position, int step) const;
    bool moveItem(std::size_t position, int step);
    // A drag: the row at `from` lands at `to` (a position of the final list).
    bool moveTo(std::size_t from, std::size_t to);

    // The defaults again: their order (ids without an item dropped, items it
    // lacks appended) and their hidden set. Nothing is saved.
    void reset();
    // The layout is the defaults' (what "Reset" would give).
    bool isDefault() const { return order_ == completeOrder(defaultOrder_) && hidden_ == defaultHidden_; }

private:
    // Known ids of `wanted` once each, then the items it lacks in item order.
    std::vector<std::string> completeOrder(const std::vector<std::string>& wanted) const;

    std::vector<LayoutEditorItem> items_;
    std::vector<std::string> order_;
    std::set<std::string> hidden_;
    std::vector<std::string> defaultOrder_;
    std::set<std::string> defaultHidden_;
};

}  // namespace qv::design
