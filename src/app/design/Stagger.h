#pragma once
// Stagger, the entrance of a block on a page: while not shown the block is
// transparent and sits a little lower; when shown turns true it fades in
// and rises into place after its delay, with the timing of
// motion::staggerMotion. Pages stagger their blocks by giving each a
// slightly longer delay. The block keeps its place in the layout all along:
// only its picture moves.

#include <QGraphicsEffect>
#include <QPointer>
#include <QVariantAnimation>

#include "app/design/Motion.h"
#include "app/design/WornEffect.h"

namespace qv::design {

class StaggerEffect;

class Stagger : public QObject {
    Q_OBJECT
public:
    // Starts hidden.
    Stagger(QWidget* content, double delay, bool quick);

    void setShown(bool shown);
    bool shown() const { return shown_; }
    // The wait before the next change of `shown` moves the block.
    double delay() const { return delay_; }
    void setDelay(double delay) { delay_ = delay; }
    // As drawn now: 0 … 1, and the points the block sits below its place.
    double opacity() const;
    double offset() const;
    // Tests: the running animation (its value is seconds since the change).
    QVariantAnimation& animation() { return animation_; }

private:
    void apply(double seconds);

    QPointer<QWidget> content_;
    WornEffect<StaggerEffect> effect_;
    double delay_;
    bool quick_;
    bool shown_ = false;
    double from_ = 0;      // the visibility the change started from
    double progress_ = 0;  // 0 hidden … 1 shown
    motion::StaggerMotion motion_;
    QVariantAnimation animation_;
};

// Draws its source at an opacity and moved down by a number of points.
class StaggerEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit StaggerEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}
    void setLook(double opacity, double offset);
    double opacity() const { return opacity_; }
    double offset() const { return offset_; }

protected:
    void draw(QPainter* painter) override;

private:
    double opacity_ = 1;
    double offset_ = 0;
};

}  // namespace qv::design
