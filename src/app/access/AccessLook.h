#pragma once
// What the access pages' cards are built of: one-line and wrapping labels in
// the design's type and inks, and a card with its column. (The pages' frame is
// the administration pages' `AdminPageFrame`.)

#include <QFont>
#include <QString>

#include "app/design/TextStyles.h"

class QVBoxLayout;

namespace qv::design {
class Card;
}  // namespace qv::design

namespace qv::app::pages::access {

design::StyledLabel* text(const QString& value, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                          bool wrap = false, design::FontDesign face = design::FontDesign::Default);
design::Card* card(QVBoxLayout*& column);

}  // namespace qv::app::pages::access
