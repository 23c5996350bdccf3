#pragma once
// The dashboard's card table: the widget of each card id of the catalogue.

#include <QWidget>
#include <string_view>

namespace qv::app::pages {

class DashCardHub;

// The card of `id`, following the hub's model by itself; nullptr for an id
// that has no card of its own yet (the page shows its placeholder).
QWidget* makeDashCard(std::string_view id, DashCardHub& hub, QWidget* parent);

}  // namespace qv::app::pages
