#include "app/automations/PlaceRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/automations/AutomationList.h"
#include "app/automations/AutomationsLook.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"

namespace qv::app::pages {

PlaceRow::PlaceRow(const Place& place, QWidget* parent) : QAbstractButton(parent), place_(place) {
    setCursor(Qt::PointingHandCursor);
    setText(QString::fromStdString(place.name.value_or("Place")));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, design::spacing::kTight, 0, design::spacing::kTight);
    auto* words = new QVBoxLayout;
    words->setSpacing(1);
    words->addWidget(elidedLine(
        text(), design::type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); }, this));
    words->addWidget(elidedLine(
        QString::fromStdString(placeSubtitle(place)), design::type::kCaption, QFont::Normal,
        [] { return design::idleGrey(); }, this));
    line->addLayout(words, 1);
    line->addSpacing(design::spacing::kSmall);
    line->addWidget(autoLabel(
        QString::fromStdString(radiusText(place.radius)), design::type::kCaption, QFont::Normal,
        [] { return design::mutedInk(); }, this));
}

}  // namespace qv::app::pages
