#pragma once
// The application's widget style: the platform's own, except for the stock
// icons Qt reads from image files. The menu bar asks for its overflow arrow
// as it is made, before the first frame, and reading that file loads every
// image format plugin (and libjpeg) to ask which one reads it; here the arrow
// is drawn from the bundled symbols in the ink of the appearance instead.

class QStyle;

namespace qv::design {

// The style over the current application style (once; again: nothing happens).
void installAppStyle();
// A new style over `base` (the platform's when null); the caller owns it.
QStyle* makeAppStyle(QStyle* base = nullptr);

}  // namespace qv::design
