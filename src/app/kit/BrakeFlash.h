#pragma once
// A red glow over a card or panel that flashes twice on each brake press,
// so braking shows at a glance: the shape, a ring around it and a red shadow
// beyond (the layer stands beside the host, grown by their reach); over a
// whole view, a plain red wash instead. Decorative: it takes no input and stays
// transparent unless motion is live (page shown, window active, motion
// allowed), and hidden between flashes. Each new trigger starts the sequence
// again.
//
//   opacity  1 ┤  ^    ^
//            0 ┼─/ \──/ \────────   0.108 · 0.162 · 0.18 · 0.18 · hold 0.27 s

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QPainter;

namespace qv::design {

class MotionGate;

class BrakeFlashLayer : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSequenceSeconds = 0.9;
    // How strong the wash gets at the top of a flash.
    static constexpr double kWashPeak = 0.62;

    enum class Look { glow, wash };

    // The host's corner radius, asked at each paint: it depends on the appearance.
    using RadiusSource = std::function<qreal()>;

    // Covers `host` (a rounded shape of `radius`) and follows its size.
    BrakeFlashLayer(QWidget* host, RadiusSource radius, Look look = Look::glow);
    ~BrakeFlashLayer() override;

    // A new counter value starts one flash sequence.
    void setTrigger(int trigger);
    // The sequence's opacity `seconds` after it started.
    static double opacityAt(double seconds);
    // The wash's own opacity `seconds` after a press.
    static double washOpacityAt(double seconds) { return kWashPeak * opacityAt(seconds); }
    double opacity() const { return opacity_; }
    bool live() const;
    // A sequence runs; the layer shows only then.
    bool flashing() const;
    // The host's shape in the layer (the ring and shadow lie outside it).
    QRectF shapeRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step();
    void rest();
    void follow();
    void paintShadow(QPainter& painter, const QRectF& shape, qreal radius) const;

    QPointer<QWidget> host_;
    bool outside_ = false;
    RadiusSource radius_;
    Look look_;
    int trigger_ = 0;
    double opacity_ = 0;
    MotionGate* gate_;
    QElapsedTimer clock_;
    QTimer frames_;
};

}  // namespace qv::design
