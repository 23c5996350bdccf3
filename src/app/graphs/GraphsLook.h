#pragma once
// The graphs page's small pieces: plain-text labels in a type role and a
// colour role, and the colour of a car state on the timeline.

#include <QFont>
#include <QWidget>
#include <functional>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/TextStyles.h"
#include "core/fields/GraphSeries.h"

namespace qv::app::pages {

design::StyledLabel* graphLabel(const QString& text, qreal size, QFont::Weight weight,
                                std::function<design::Color()> color, QWidget* parent,
                                design::FontDesign face = design::FontDesign::Default);

design::Color stateColor(fields::CarStateTone tone);

}  // namespace qv::app::pages
