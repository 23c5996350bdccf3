#pragma once
// The drives and charges page's illustration: a large battery dial that
// fills from 12 % to 100 % in 22 steps when the page comes into view (at
// once under gentle motion), over a soft glow, inside a square of 1.28 × its
// edge. Sample figures, never a car's.

#include "app/intro/IntroPiece.h"

namespace qv::design {
class DialGauge;
}

namespace qv::app::pages {

class IntroClock;

class IntroBattery : public IntroPiece {
    Q_OBJECT
public:
    explicit IntroBattery(QWidget* parent = nullptr);

    void setMetrics(const IntroMetrics& metrics) override;
    void setActive(bool active) override;
    void showFrameAt(double seconds);
    double level() const { return soc_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setLevel(double soc);

    double soc_ = 12;
    double dialSize_ = 0;
    design::DialGauge* dial_ = nullptr;
    IntroClock* clock_;
};

}  // namespace qv::app::pages
