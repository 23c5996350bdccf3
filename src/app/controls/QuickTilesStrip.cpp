#include "app/controls/QuickTilesStrip.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/controls/ControlsParts.h"
#include "app/controls/QuickTileGrid.h"
#include "app/controls/ShownKey.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
}  // namespace

QuickTilesStrip::QuickTilesStrip(const Inputs& inputs, QWidget* parent) : QWidget(parent) {
    auto* strip = this;
    setObjectName(QStringLiteral("tiles"));
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);
    auto* header = new QHBoxLayout;
    header->addWidget(textLabel(
        QStringLiteral("TILES"), type::kEyebrow, QFont::DemiBold, [] { return design::mutedInk(); }, strip));
    header->addStretch(1);
    auto* edit = new design::EditButton(QStringLiteral("Edit"), strip);
    edit->setAccessibleName(QStringLiteral("Edit control tiles"));
    edit->setObjectName(QStringLiteral("qv.editTiles"));
    connect(edit, &QAbstractButton::clicked, this, &QuickTilesStrip::editRequested);
    header->addWidget(edit);
    column->addLayout(header);
    const auto& tiles = inputs.tiles;
    if (!tiles.empty()) {
        auto* grid = new QuickTileGrid(strip);
        for (const QuickAction& tile : tiles) {
            auto* button = new QuickTileButton(tile);
            button->setObjectName(QString::fromStdString("tile." + tile.id));
            button->setEnabled(!inputs.busy && tile.enabled);
            connect(button, &QAbstractButton::clicked, this, [this, tile] { emit tileTapped(tile); });
            grid->addTile(button);
        }
        column->addWidget(grid);
    }
}

std::string QuickTilesStrip::shown(const Inputs& inputs) {
    ShownKey key;
    key << inputs.busy;
    for (const QuickAction& tile : inputs.tiles)
        key << tile.id << tile.icon << tile.on << tile.state << tile.hint << tile.verb << tile.warn << tile.enabled;
    return key.text();
}

}  // namespace qv::app::pages
