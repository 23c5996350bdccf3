#include "app/controls/SeatsCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "app/controls/ControlTexts.h"
#include "app/controls/ShownKey.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Chips.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
}  // namespace

SeatsCard::SeatsCard(const Inputs& inputs, QWidget* parent) : ControlsCard(QStringLiteral("Seats"), parent) {
    const Latest* values = inputs.values;
    const std::string& seatMode = inputs.seatMode;
    const bool ventAvailable = ventilationAvailable(values);
    const bool vent = ventAvailable && seatMode == "vent";
    auto* card = this;
    card->setObjectName(QStringLiteral("seats"));
    if (ventAvailable) {
        auto* modes = new QHBoxLayout;
        for (const auto& [mode, title] : {std::pair{"vent", "Ventilation"}, std::pair{"heat", "Heating"}}) {
            auto* chip = new design::QVChip(QString::fromLatin1(title), seatMode == mode, std::nullopt,
                                            [this, mode = std::string(mode)] { emit seatModeChosen(mode); });
            modes->addWidget(chip);
        }
        modes->addStretch(1);
        card->column()->addLayout(modes);
    }
    const bool enabled = inputs.enabled;
    for (const bool rear : {false, true}) {
        if (rear && vent) break;
        auto* row = new QHBoxLayout;
        row->setSpacing(design::spacing::kSmall);
        int count = 0;
        for (const SeatPos& seat : seatTable()) {
            if (seat.rear != rear || !hasLiveField(values, seat.field)) continue;
            const std::string signal = vent ? (seat.pos == 0 ? "SeatFanFrontLeft" : "SeatFanFrontRight") : seat.field;
            const int level = seatLevel(values, signal);
            auto* tile = new SeatTile(QString::fromStdString(seat.label), level, vent, enabled, card);
            tile->setObjectName(QString::fromStdString("seat." + std::to_string(seat.pos)));
            connect(tile, &SeatTile::barTapped, this, [this, seat, vent, level](int bar) {
                const SeatCommand command = seatCommand(seat, vent, seatTarget(bar, level));
                emit sendRequested(command.command, command.label, command.args);
            });
            row->addWidget(tile);
            ++count;
        }
        if (count > 0)
            card->column()->addLayout(row);
        else
            delete row;
    }
    card->column()->addWidget(textLabel(
        QStringLiteral("click a bar to set that level, click it again for off"), type::kEyebrow, QFont::Normal,
        [] { return design::mutedInk(); }, card));
}

std::string SeatsCard::shown(const Inputs& inputs) {
    const Latest* values = inputs.values;
    ShownKey key;
    key << ventilationAvailable(values) << inputs.seatMode << inputs.enabled;
    for (const SeatPos& seat : seatTable()) key << hasLiveField(values, seat.field) << seatLevel(values, seat.field);
    for (const char* fan : {"SeatFanFrontLeft", "SeatFanFrontRight"}) key << seatLevel(values, fan);
    return key.text();
}

}  // namespace qv::app::pages
