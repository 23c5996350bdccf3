#pragma once
// A screen taller than a short window's sheet starts at its top: what the
// member does next (a failure's way on, the export's Save) would sit below
// the fold. This scrolls such a part whole into view once it shows.

#include <QWidget>

namespace qv::app::pages::transfer {

// Room kept below what is brought into view.
inline constexpr int kRevealMargin = 16;

// Scrolls the scroll area around `widget` just far enough to show it whole,
// `margin` below it, as soon as both show (at once when they already do).
// Once only; nothing happens if the widget goes first.
void revealWhenShown(QWidget* widget, int margin = kRevealMargin);

}  // namespace qv::app::pages::transfer
