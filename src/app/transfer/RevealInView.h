#pragma once
// A screen taller than a short window's sheet starts at its top: what the
// member does next (a failure's way on, the export's Save) would sit below
// the fold. This scrolls such a part whole into view once it shows, never so
// far that the screen's heading leaves the top of the view.

#include <QWidget>
#include <vector>

namespace qv::app::pages::transfer {

// Room kept below what is brought into view, and above the heading kept.
inline constexpr int kRevealMargin = 16;

// Scrolls the scroll area around `widget` just far enough to show it whole,
// `margin` below it, as soon as both show (at once when they already do).
// With a `heading` above it: where the two fit together, the heading stays
// whole in view; where they do not, the view's top comes to rest between two
// of the heading's lines, never through one. Once only; nothing happens if
// the widget goes first.
void revealWhenShown(QWidget* widget, const QWidget* heading = nullptr, int margin = kRevealMargin);

// Whether `widget` still waits to be brought into view.
bool revealPending(const QWidget* widget);

// What a reveal scrolls by, in the content's coordinates.
struct RevealPlace {
    int current = 0;     // the scroll value now
    int viewHeight = 0;  // the view's height
    QRect wanted;        // what is to show whole
    // The tops of the heading's lines and its foot, top down; none: no heading.
    std::vector<int> headingLines;
    int margin = kRevealMargin;
};

// The scroll value that shows `wanted` whole with `margin` below it, as far
// as the heading allows. Never scrolls up.
int revealScrollValue(const RevealPlace& place);

}  // namespace qv::app::pages::transfer
