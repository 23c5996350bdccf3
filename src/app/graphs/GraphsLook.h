#pragma once
// The graphs page's small pieces: plain-text labels in a type role and a
// colour role, a chart card's empty state, and the colour of a car state on
// the timeline.

#include <QFont>
#include <QWidget>
#include <functional>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/TextStyles.h"
#include "core/fields/GraphSeries.h"

namespace qv::design {
class QVBtn;
}

namespace qv::app::pages {

design::StyledLabel* graphLabel(const QString& text, qreal size, QFont::Weight weight,
                                std::function<design::Color()> color, QWidget* parent,
                                design::FontDesign face = design::FontDesign::Default);

// What a chart card shows with no history in its range: the sentence over a
// small "Show 7 days" button, which the card shows only when a week helps.
struct EmptyHistory {
    QWidget* box;
    design::QVBtn* week;
};
EmptyHistory emptyHistory(int padding, std::function<void()> showWeek, QWidget* parent);

design::Color stateColor(fields::CarStateTone tone);

}  // namespace qv::app::pages
