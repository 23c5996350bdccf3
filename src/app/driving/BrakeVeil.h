#pragma once
// The red veil over the whole driving view: a plain wash that flashes twice
// on each brake press, up to 62 %, on the timing of the cards' brake flash.
// It stays clear unless motion is live (page shown, window active, motion
// allowed) and takes no clicks. A new press starts the flashes again.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace qv::design {
class MotionGate;
}

namespace qv::app::pages {

class BrakeVeil : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPeak = 0.62;

    // Covers `host` and follows its size.
    explicit BrakeVeil(QWidget* host);

    void setTrigger(int trigger);
    // The veil's opacity `seconds` after a press.
    static double opacityAt(double seconds);
    double opacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step();

    int trigger_ = 0;
    double opacity_ = 0;
    design::MotionGate* gate_;
    QElapsedTimer clock_;
    QTimer frames_;
};

}  // namespace qv::app::pages
