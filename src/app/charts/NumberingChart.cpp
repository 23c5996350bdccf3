#include "app/charts/NumberingChart.h"

#include <cmath>

namespace qv::design::charts {
namespace {

constexpr double kNumberDot = 6;

// "2" for a whole number; nothing between numbers, where no module is.
QString wholeNumberLabel(double value) {
    const double whole = std::round(value);
    return std::fabs(value - whole) < 1e-9 ? QString::number(qint64(whole)) : QString();
}

}  // namespace

void showAsNumbers(ChartSpec& spec) {
    for (ChartSeries& series : spec.series) {
        series.style.line = false;
        series.style.smooth = false;
        series.style.areaFill.reset();
        series.style.bandFill.reset();
        series.style.pointDiameter = kNumberDot;
    }
    spec.valueLabel = wholeNumberLabel;
    spec.scrub.format = [](double value) { return QString::number(qint64(std::round(value))); };
}

}  // namespace qv::design::charts
