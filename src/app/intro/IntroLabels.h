#pragma once
// Labels of the intro's own pages in its text roles and colours.

#include <QString>

#include "app/design/Colors.h"
#include "app/design/intro/IntroType.h"

class QWidget;

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

// Wrapped plain text; centred or leading.
design::StyledLabel* introLabel(const QString& text, design::intro::Text role, design::Color (*ink)(), QWidget* parent,
                                bool centred = true);

}  // namespace qv::app::pages
