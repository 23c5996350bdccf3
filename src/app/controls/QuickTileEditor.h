#pragma once
// The sheet that shows, hides and orders the quick tiles, saved on this
// device for the page and the desktop widgets.

#include <functional>
#include <vector>

#include "app/controls/QuickTiles.h"

class QWidget;

namespace qv::app::pages {

// Opens the sheet over `host` for the tiles of `all`; `saved` hears of each
// order the disk kept, while the sheet's host lives.
void openQuickTileEditor(QWidget* host, const std::vector<QuickAction>& all, std::function<void()> saved);

}  // namespace qv::app::pages
