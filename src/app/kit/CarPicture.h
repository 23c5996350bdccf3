#pragma once
// Headlights for a car picture: a soft glow over the car's nose that pulses
// once as a greeting when the picture is ready and flashes when the member
// clicks the car, points at it, or triggers the accessibility action.
// Purely visual: nothing is sent to the car.

#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "app/kit/CarPictureModel.h"

namespace qv::design {

class CarHeadlights : public QWidget {
    Q_OBJECT
public:
    // `content` is the car picture; `contained` fades the glow out towards
    // the box's edges so that it never spills over neighbours.
    CarHeadlights(QWidget* content, bool contained, QWidget* parent = nullptr);

    void setGreetWhenReady(bool ready);
    // The car's outline in unit coordinates; until one arrives nothing is hit.
    void setHitPath(const QPainterPath& unitPath);

    void flash();
    void greet();

    double glow() const { return glow_; }
    bool lit() const { return lit_; }
    bool asking() const { return asking_; }
    bool played() const { return played_; }
    // Tests: the whole timeline runs this many times faster.
    void setTimeScaleForTesting(double scale) { timeScale_ = scale; }
    // The gallery: a still picture of the lit glow.
    void setGlowForPreview(double glow) {
        glow_ = glow;
        update();
    }

signals:
    // The car picture's own accent glow follows this.
    void askGlowChanged(bool lit);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    class GlowLayer;
    bool onCar(QPointF point) const;
    void hover(std::optional<QPointF> point);
    void setLit(bool lit);
    void animateGlow(double target, double seconds);
    void runFlashStep(int generation, std::size_t step);
    void runGreetStep(std::size_t step);
    int ms(double seconds) const;

    QWidget* content_;
    GlowLayer* layer_;
    bool contained_;
    bool greetWhenReady_ = false;
    double glow_ = 0;
    bool lit_ = false;
    bool played_ = false;
    bool asking_ = false;
    int flashGeneration_ = 0;
    QPainterPath hitPath_;
    HoverArm hoverArm_;
    QVariantAnimation glowMotion_;
    double timeScale_ = 1;
};

}  // namespace qv::design
