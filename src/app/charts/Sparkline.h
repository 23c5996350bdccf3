#pragma once
// A small trend chart without axes: one series, an optional band of healthy
// values shaded behind it, and "no trend yet" with fewer than two values.
// The pointer scrubs it: a rule and a dot on the nearest valued sample and a
// chip with its value, in the format given.

#include <QWidget>
#include <functional>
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
// The valued sample nearest to a time (ms); the earlier one on a tie.
std::optional<std::size_t> sparklineNearest(const std::vector<SparkSample>& samples, double t);

class Sparkline : public QWidget {
    Q_OBJECT
public:
    Sparkline(std::vector<SparkSample> samples, std::optional<std::pair<double, double>> band, Color tone, int height,
              QWidget* parent = nullptr);
    bool hasTrend() const { return sparklineScale(samples_).has_value(); }
    QSize sizeHint() const override;
    // The scrub chip's text of a value; without one the value is written with two digits at most.
    void setFormat(std::function<QString(double)> format) { format_ = std::move(format); }
    // The sample under the pointer and its chip text; absent while not scrubbed.
    std::optional<std::size_t> scrubbed() const { return scrubbed_; }
    QString scrubText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Where a time and a value sit in the widget; absent without a trend.
    struct Frame {
        double first = 0, span = 1;
        std::pair<double, double> scale;
    };
    std::optional<Frame> frame() const;
    QPointF at(const Frame& frame, double t, double v) const;

    std::vector<SparkSample> samples_;
    std::optional<std::pair<double, double>> band_;
    Color tone_;
    std::function<QString(double)> format_;
    std::optional<std::size_t> scrubbed_;
};

}  // namespace qv::design::charts
