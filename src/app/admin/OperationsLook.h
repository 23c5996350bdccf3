#pragma once
// What the server operations pages' cards are built of: wrapping labels, a
// card with its title and note, and the muted footer under it. (The pages'
// frame is the administration pages' `AdminPageFrame`.)
//
//   ╭───────── card ──────────╮
//   │ TITLE          note      │
//   │ rows…                    │
//   ╰──────────────────────────╯
//   footer (muted caption)

#include <QFont>
#include <QString>
#include <optional>

#include "app/design/Colors.h"
#include "app/design/TextStyles.h"

class QVBoxLayout;

namespace qv::design {
class Card;
}  // namespace qv::design

namespace qv::app::pages::ops {

design::StyledLabel* label(const QString& text, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                           QWidget* parent = nullptr);
design::StyledLabel* caption(const QString& text, design::StyledLabel::ColorSource ink, QWidget* parent = nullptr);
// A card with its title (none when empty) and note; `column` receives its rows.
design::Card* card(const QString& title, std::optional<QString> note, QVBoxLayout*& column);
// The muted explanation under a card.
design::StyledLabel* footer(const QString& text);
// The red of a failure, the muted grey of an outcome.
design::Color noteInk(bool bad);

}  // namespace qv::app::pages::ops
