#pragma once
// The welcome page's illustration: three cars on the road (a Model Y and a
// Model 3 behind, a Model S in front) and, each time the page comes into
// view, a short opening: a charge glow swells behind them, the front car
// greets with its headlights, a band of light sweeps the car bodies and the
// logo flashes above. Each car glows under the pointer and flashes its
// headlights on a click. Three chips below name the models.
//
//   ┌──────────── S ────────────┐
//   │   road · glow · cars      │  h = 0.54 S
//   │   sweep (on the cars)     │
//   │        logo flash         │
//   └───────────────────────────┘
//     (● Model S)(● Model 3)(● Model Y)    14 below, 26 high

#include <array>

#include "app/intro/IntroPiece.h"
#include "app/intro/IntroTimelines.h"

namespace qv::design {
class CarHeadlights;
}

namespace qv::app::pages {

class IntroClock;
class IntroFleetCar;
class IntroLayer;
class IntroRoad;

class IntroHero : public IntroPiece {
    Q_OBJECT
public:
    struct Placed {
        int id;
        const char* asset;
        double size;  // of S
        double dx;    // of S
        double dy;    // of h
    };
    static const std::array<Placed, 3>& fleet();

    explicit IntroHero(QWidget* parent = nullptr);

    void setMetrics(const IntroMetrics& metrics) override;
    void setActive(bool active) override;
    void showFrame(const HeroFrame& frame);
    const HeroFrame& frame() const { return frame_; }
    IntroRoad* road() const { return road_; }
    design::CarHeadlights* headlights(int id) const { return lights_[std::size_t(id)]; }
    IntroClock* clock() const { return clock_; }

    // Where a car sits in a scene of width S.
    static QRectF carRect(const Placed& car, double sceneWidth);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    void paintGlow(QPainter& painter, const QRectF& scene) const;
    void paintSweepAndLogo(QPainter& painter, const QRectF& scene) const;
    double scene() const { return metrics_.hero; }

    HeroFrame frame_;
    IntroRoad* road_;
    IntroLayer* glow_;
    std::array<IntroFleetCar*, 3> cars_{};
    std::array<design::CarHeadlights*, 3> lights_{};
    IntroLayer* top_;
    IntroClock* clock_;
};

}  // namespace qv::app::pages
