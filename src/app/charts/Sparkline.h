#pragma once
// A small trend chart without axes: one series, an optional band of healthy
// values shaded behind it, and "no trend yet" with fewer than two values.

#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "app/design/Colors.h"

namespace qv::design::charts {

struct SparkSample {
    double t = 0;  // ms since 1970
    std::optional<double> v;
};

// The vertical scale of the valued samples: padded by a fifteenth of the
// range, or ±1 around a flat line; absent with fewer than two values.
std::optional<std::pair<double, double>> sparklineScale(const std::vector<SparkSample>& samples);
// The band cut to the scale; absent when nothing of it is left.
std::optional<std::pair<double, double>> sparklineBand(std::pair<double, double> scale, std::pair<double, double> band);

class Sparkline : public QWidget {
    Q_OBJECT
public:
    Sparkline(std::vector<SparkSample> samples, std::optional<std::pair<double, double>> band, Color tone, int height,
              QWidget* parent = nullptr);
    bool hasTrend() const { return sparklineScale(samples_).has_value(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<SparkSample> samples_;
    std::optional<std::pair<double, double>> band_;
    Color tone_;
};

}  // namespace qv::design::charts
