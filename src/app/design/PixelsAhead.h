#pragma once
// A window's first paint lands in fresh memory: the pixels the display
// shares with the program are made page by page as the paint first touches
// them (a page found, zeroed and mapped, some 680 times for a 1000 × 700
// window, nearly 2 ms of the window's thread). While the program starts,
// helper threads make the lower parts ahead of the paint, which works down
// from the top.

class QPainter;

namespace qv::design {

// Called by the widget that paints the window first, with its painter, at
// the start's first paint; once a start, and never after it.
void makePixelsAhead(QPainter& painter);

}  // namespace qv::design
