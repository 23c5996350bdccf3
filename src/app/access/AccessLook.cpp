#include "app/access/AccessLook.h"

#include <QVBoxLayout>

#include "app/design/CardStyle.h"

namespace qv::app::pages::access {

design::StyledLabel* text(const QString& value, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                          bool wrap, design::FontDesign face) {
    auto* made = design::plainTextLabel(value, size, weight, std::move(ink), nullptr, face);
    made->setWordWrap(wrap);
    return made;
}

design::Card* card(QVBoxLayout*& column) {
    auto* made = new design::Card(true);
    column = new QVBoxLayout(made);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return made;
}

}  // namespace qv::app::pages::access
