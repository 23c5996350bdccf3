#include "app/charts/ChartCursor.h"

namespace qv::design::charts {

void ChartCursor::setDate(std::optional<double> date) {
    if (date == date_) return;
    date_ = date;
    emit changed();
}

}  // namespace qv::design::charts
