#pragma once
// The battery level against the charge limit on one bar. When settable,
// the knob drags the limit in steps of 5 % (or `setStep`) between 50 and 100; the value
// follows the drag (`limitChanged`) and the release commits it once.
//
//   ┌──────────────────────────────┐
//   │            ┌─────┐           │  room for the bubble, 24 above the knob
//   │            │ 80% │           │  (held inside the widget at the ends)
//   │  ▓▓▓▓▓▓▓▓▓▓▓▓▓░█░░░░░░░░░░░  │  the 22-pt bar: fill, track, knob
//   └──────────────────────────────┘
//    ↑ side inset: half a knob, so the knob at 0 or 100 % stays whole

#include <QVariantAnimation>
#include <QWidget>

namespace qv::design {

class ChargeLimitBar : public QWidget {
    Q_OBJECT
public:
    explicit ChargeLimitBar(QWidget* parent = nullptr);

    void setLevel(double level);
    void setLimit(double limit);
    void setCharging(bool charging);
    void setSettable(bool settable);
    void setStep(double percent) { step_ = percent; }
    double limit() const { return limit_; }
    bool dragging() const { return dragging_; }

    QSize sizeHint() const override { return {240, fullHeight()}; }
    QSize minimumSizeHint() const override { return {40, fullHeight()}; }

    // The 22-pt bar within the widget: the track's width is the bar's width W.
    QRectF barRect() const;
    // The knob at the limit (unscaled) and the bubble above it.
    QRectF knobRect() const;
    QRectF bubbleRect() const;

    static constexpr int kBarHeight = 22;
    static constexpr int kSideInset = 9;    // half the enlarged knob and its shadow
    static constexpr int kBubbleRoom = 25;  // above the bar, while the knob shows
    static constexpr int kShadowRoom = 3;   // below the bar, for the knob's shadow

signals:
    void limitChanged(double limit);  // during a drag
    void limitCommitted(double limit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int fullHeight() const { return settable_ ? kBubbleRoom + kBarHeight + kShadowRoom : kBarHeight; }
    double barWidth() const;
    QRectF trackRect() const;
    QRect fillSpan(double from, double to) const;
    QRect limitMarkRect() const;
    void describeLimit();
    static QFont bubbleFont();
    void dragTo(double x);

    double level_ = 0;
    double shownLevel_ = 0;
    double limit_ = 80;
    double step_ = 5;
    bool charging_ = false;
    bool settable_ = true;
    bool dragging_ = false;
    QVariantAnimation levelMotion_;
};

}  // namespace qv::design
