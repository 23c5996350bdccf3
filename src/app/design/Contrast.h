#pragma once
// How well one colour reads on another, as the accessibility guidelines
// measure it: relative luminance and the contrast ratio (1 … 21; body text
// wants at least 4.5).

#include <QColor>

namespace qv::design {

inline constexpr double kReadableContrast = 4.5;

// The luminance of an opaque sRGB colour, 0 (black) … 1 (white).
double relativeLuminance(const QColor& color);

// A translucent `ink` laid over an opaque `ground`, as one opaque colour.
QColor over(const QColor& ink, const QColor& ground);

// The ratio of the lighter to the darker; a translucent ink is first laid
// over its ground, as it is drawn.
double contrastRatio(const QColor& ink, const QColor& ground);

}  // namespace qv::design
