#pragma once
// The rows the administrator's settings cards are made of: a column, a
// caption, a labelled text field in the design's well, a masked field, a row
// of buttons. One look for every administration card.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "app/design/Colors.h"
#include "app/shared/FieldRules.h"

class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace qv::design {
class QVBtn;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages::settings {

// The card's column of rows, without margins (the section pads it).
QVBoxLayout* adminCardColumn(QWidget* card);

// A wrapping caption in the muted colour (or `ink`).
design::StyledLabel* adminCaption(const QString& text, QWidget* parent, std::function<design::Color()> ink = {});

// A set-up's status line: green while it works, else muted.
void showSetUpLine(design::StyledLabel* line, const QString& text, bool working);

// A text field under its label, autocorrection off; `masked` hides what is
// typed. `labelOut` receives the label, for a card that words it anew.
QLineEdit* adminField(const QString& label, const QString& placeholder, QVBoxLayout* into, QWidget* parent,
                      bool masked = false, design::StyledLabel** labelOut = nullptr);

// The line under a field that says why what it holds is refused: red,
// hidden until there is something to say, and emptied as soon as the member
// types in the field again.
design::StyledLabel* adminFieldNote(QLineEdit* field, QVBoxLayout* into, QWidget* parent);
// Shows `problem` under its field (nothing when empty); true when there was one.
bool showFieldProblem(design::StyledLabel* note, const std::string& problem);

// A box's whole number as the member typed it, in the locale's figures
// (its grouping, as the box shows it, allowed): the value, or why not.
formrules::WholeNumber readWholeNumberBox(const QLineEdit* box, std::int64_t lowest, std::int64_t highest);

// A small button in the card's button row.
design::QVBtn* adminButton(const QString& title, std::function<void()> action, QWidget* parent);

}  // namespace qv::app::pages::settings
