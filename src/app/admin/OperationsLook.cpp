#include "app/admin/OperationsLook.h"

#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"

namespace qv::app::pages::ops {
namespace {

constexpr int kCardSpacing = 10;
constexpr int kFooterInset = 4;

}  // namespace

design::StyledLabel* label(const QString& text, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                           QWidget* parent) {
    auto* made = design::plainTextLabel(text, size, weight, std::move(ink), parent);
    made->setWordWrap(true);
    return made;
}

design::StyledLabel* caption(const QString& text, design::StyledLabel::ColorSource ink, QWidget* parent) {
    return label(text, design::type::kCaption, QFont::Normal, std::move(ink), parent);
}

design::Card* card(const QString& title, std::optional<QString> note, QVBoxLayout*& column) {
    auto* made = new design::Card(true);
    column = new QVBoxLayout(made);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCardSpacing);
    if (!title.isEmpty()) column->addWidget(new design::QVCardTitle(title, std::move(note), made));
    made->setAccessibleName(title);
    return made;
}

design::StyledLabel* footer(const QString& text) {
    auto* made = caption(text, [] { return design::idleGrey(); });
    made->setContentsMargins(kFooterInset, 0, kFooterInset, kFooterInset);
    return made;
}

design::Color noteInk(bool bad) { return bad ? design::paletteRed() : design::idleGrey(); }

}  // namespace qv::app::pages::ops
