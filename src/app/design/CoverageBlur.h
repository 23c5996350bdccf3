#pragma once
// A blur of a one-colour picture's coverage (an Alpha8 image): three box
// passes each way come close to a Gaussian. The colour is laid on after,
// so only one channel is blurred.

#include <QImage>

namespace qv::design {

// Blurs `coverage` (Format_Alpha8) in place with three box passes of `radius`
// pixels each way; a radius under 1 leaves it as it is.
void blurCoverage(QImage& coverage, int radius);

// The box radius of each pass that gives about the spread of a blur of
// `blurRadius` pixels.
int boxRadiusForBlur(qreal blurRadius);

}  // namespace qv::design
