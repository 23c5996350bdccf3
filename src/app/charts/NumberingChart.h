#pragma once
// A chart of a reading that names a module or a cell by its number (the
// coolest module): each point a dot at its whole number, no line or band
// between numbers, and only whole numbers on the value axis and in the chip.

#include "app/charts/ChartSpec.h"

namespace qv::design::charts {

void showAsNumbers(ChartSpec& spec);

}  // namespace qv::design::charts
