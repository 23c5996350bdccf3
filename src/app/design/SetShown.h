#pragma once
// Showing or hiding a part as its data comes. Showing a child lays its own
// layout out at once, at whatever width the child has then; while its
// window is not on screen that work is done again when the window appears.
// A child that was never hidden is shown with its parent anyway, so there
// it is left as it is.

class QWidget;

namespace qv::design {

void setShown(QWidget* widget, bool shown);

}  // namespace qv::design
