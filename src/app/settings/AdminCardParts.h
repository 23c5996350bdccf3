#pragma once
// The rows the administrator's settings cards are made of: a column, a
// caption, a labelled text field in the design's well, a masked field, a row
// of buttons. One look for every administration card.

#include <QString>
#include <functional>

#include "app/design/Colors.h"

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

// A small button in the card's button row.
design::QVBtn* adminButton(const QString& title, std::function<void()> action, QWidget* parent);

}  // namespace qv::app::pages::settings
