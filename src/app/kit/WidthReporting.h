#pragma once
// Learning the width a page was given, and the hero car picture's width
// that follows from it. Plain functions.

namespace qv::design {

// Whether a newly reported width replaces the held one: only a change of
// more than half a point, so that sub-pixel jitter does not re-lay pages.
bool widthChangeCounts(double held, double reported);

// The large car picture at the top of the dashboard and controls pages, for
// the width the page measured for its content.
double heroCarPhotoWidth(bool compact, double width);

}  // namespace qv::design
