#pragma once
// The power-flow readout: a capsule showing where the battery's power goes.
//
//   ( ▮  • • •  🚗  −42 kW │ R  F │ ✣ ≋ 1.2 )
//     battery  dots  car  power  lanes  aux: fan, heater, kW
//
// The dots run from the battery towards the car while it draws power and
// back while it regenerates; they move only while there is power, the page
// is on screen, the window is active and motion is not reduced. The maths
// lives in PowerFlowModel.h.

#include <QWidget>

#include "app/design/PowerFlowModel.h"
#include "app/design/SightedFrames.h"

namespace qv::design {

class MotionGate;

class QVPowerFlow : public QWidget {
    Q_OBJECT
public:
    explicit QVPowerFlow(QWidget* parent = nullptr);

    void setInput(const powerflow::Input& input);
    const powerflow::Input& input() const { return input_; }

    // Whether the dot timeline and the fan effect are running now.
    bool dotsRunning() const;
    bool fanRunning() const;
    // Seconds since 2001-01-01 of the frame last drawn.
    double frameTime() const { return frameTime_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Draws the readout at a given frame time (the gallery, tests).
    void paintAt(QPainter& painter, double seconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Item;
    std::vector<Item> layoutItems(QSizeF* total) const;
    void reconsiderTimer();
    static double clockSeconds();

    powerflow::Input input_;
    MotionGate* gate_;
    SightedFrames* frames_;
    double frameTime_ = 0;
};

}  // namespace qv::design
