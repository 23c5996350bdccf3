#pragma once
// A plain slider on the design's track: a range, a step, the filled part up
// to the value and a round knob. Dragging moves the value (`valueChanged`);
// letting go, or a key press, hands it over once (`released`), so a command
// goes out when the member has chosen, not on every step.

#include <QWidget>

namespace qv::design {

class ValueSlider : public QWidget {
    Q_OBJECT
public:
    ValueSlider(double minimum, double maximum, double step, QWidget* parent = nullptr);

    void setValue(double value);
    void setRange(double minimum, double maximum);
    double value() const { return value_; }
    bool dragging() const { return dragging_; }

    // The value a pointer at `x` gives on a track from `left` `width` wide:
    // clamped to the range and snapped to the step.
    static double valueAt(double x, double left, double width, double minimum, double maximum, double step);

    QSize sizeHint() const override { return {200, kHeight}; }
    QSize minimumSizeHint() const override { return {60, kHeight}; }

    static constexpr int kHeight = 28;

signals:
    void valueChanged(double value);
    void released(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF trackRect() const;
    void moveTo(double value);

    double minimum_;
    double maximum_;
    double step_;
    double value_;
    bool dragging_ = false;
};

}  // namespace qv::design
