#pragma once
// The state-of-charge span of a charge or a drive: a 12-point bar (see
// ChargeSpanModel.h) over one line "20% → 80.5%   +60.5% · remark".

#include <QWidget>
#include <optional>

#include "app/design/Colors.h"

namespace qv::design {

// The span's own colours (light / dark / art).
Color socTrack();  // the empty part of the bar
Color socKnob();   // the tick on the bar, the dot in the route's end mark
Color socRise();
Color socFall();

class QVSocSpanBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 12;
    QVSocSpanBar(double from, double to, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, kHeight}; }
    QSize minimumSizeHint() const override { return {0, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double from_;
    double to_;
};

class QVSocSpan : public QWidget {
    Q_OBJECT
public:
    QVSocSpan(double from, double to, std::optional<QString> extra, QWidget* parent = nullptr);
};

}  // namespace qv::design
