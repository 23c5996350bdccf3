#include "app/graphs/GraphsLook.h"

#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"

namespace qv::app::pages {

design::StyledLabel* graphLabel(const QString& text, qreal size, QFont::Weight weight,
                                std::function<design::Color()> color, QWidget* parent, design::FontDesign face) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent, face);
}

EmptyHistory emptyHistory(int padding, std::function<void()> showWeek, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, padding, 0, padding);
    column->setSpacing(10);
    column->addWidget(graphLabel(
                          QStringLiteral("No history in this range yet."), design::type::kCaption, QFont::Normal,
                          [] { return design::mutedInk(); }, box),
                      0, Qt::AlignHCenter);
    auto* week = new design::QVBtn(QStringLiteral("Show 7 days"), design::QVBtnKind::plain, std::move(showWeek), box);
    week->setSmall(true);
    column->addWidget(week, 0, Qt::AlignHCenter);
    return {box, week};
}

design::Color stateColor(fields::CarStateTone tone) {
    switch (tone) {
        case fields::CarStateTone::online:
            return design::paletteGreen();
        case fields::CarStateTone::asleep:
            return design::idleGrey();
        case fields::CarStateTone::offline:
            return design::paletteRed();
        case fields::CarStateTone::unknown:
            break;
    }
    return design::trackFill();
}

}  // namespace qv::app::pages
