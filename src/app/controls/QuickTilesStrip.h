#pragma once
// The strip of quick tiles at the top of Controls, in the member's order,
// with the way to edit which show and in what order.

#include <QWidget>
#include <string>
#include <vector>

#include "app/controls/QuickTiles.h"

namespace qv::app::pages {

class QuickTilesStrip : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        std::vector<QuickAction> tiles;  // shown, in order
        bool busy = false;               // a command of the car runs
    };
    explicit QuickTilesStrip(const Inputs& inputs, QWidget* parent = nullptr);
    // What a strip of these inputs shows, as a key (see ShownKey).
    static std::string shown(const Inputs& inputs);

signals:
    // The tile as it was built; the page taps what the tile of its id is now.
    void tileTapped(const QuickAction& tile);
    void editRequested();
};

}  // namespace qv::app::pages
