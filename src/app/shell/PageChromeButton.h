#pragma once
// The standard button, as the shell names it: the kit's, which sheets and
// pages below the shell use too.

#include "app/kit/PushButton.h"

namespace qv::app::shell {

using design::btnColors;
using design::btnGeometry;
using design::QVBtnColors;
using design::QVBtnGeometry;
using design::QVBtnKind;

// A class of its own rather than an alias, so that the shell's headers can
// keep declaring it ahead.
class QVBtn : public design::QVBtn {
public:
    using design::QVBtn::QVBtn;
};

}  // namespace qv::app::shell
