#pragma once
// The battery level against the charge limit on one bar. When settable,
// the knob drags the limit in steps of 5 % between 50 and 100; the value
// follows the drag (`limitChanged`) and the release commits it once.
//
//            ┌─────┐
//            │ 80% │        bubble, 24 above the knob
//   ▓▓▓▓▓▓▓▓▓▓▓▓▓░░░█░░░░░   level fill, track, knob at the limit

#include <QVariantAnimation>
#include <QWidget>

namespace qv::kit {

class ChargeLimitBar : public QWidget {
    Q_OBJECT
public:
    explicit ChargeLimitBar(QWidget* parent = nullptr);

    void setLevel(double level);
    void setLimit(double limit);
    void setCharging(bool charging);
    void setSettable(bool settable);
    double limit() const { return limit_; }
    bool dragging() const { return dragging_; }

    QSize sizeHint() const override { return {240, kBarHeight}; }
    QSize minimumSizeHint() const override { return {40, kBarHeight}; }

    static constexpr int kBarHeight = 22;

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
    double barWidth() const;
    QRectF knobRect() const;
    void dragTo(double x);

    double level_ = 0;
    double shownLevel_ = 0;
    double limit_ = 80;
    bool charging_ = false;
    bool settable_ = true;
    bool dragging_ = false;
    QVariantAnimation levelMotion_;
};

}  // namespace qv::kit
