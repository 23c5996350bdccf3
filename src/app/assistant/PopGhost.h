#pragma once
// The picture of a piece coming or going (the panel with its shadow, the
// pill), fading and scaling where it stands. The piece itself changes at
// once: a piece that goes is gone, a piece that comes waits hidden under its
// picture until the pop ends (a panel full of children does not draw
// through a graphics effect reliably). It takes no clicks and deletes itself
// when the pop ends.

#include <QPixmap>
#include <QPointF>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "app/assistant/AssistantMotion.h"

namespace qv::app::pages::assistant {

class PopGhost : public QWidget {
    Q_OBJECT
public:
    // Over `parent` at `place`; `pivot` in the picture's own coordinates;
    // `ended` runs when the pop ends, however it ends.
    PopGhost(QWidget* parent, const QRect& place, QPixmap picture, QPointF pivot, bool entering = false,
             std::function<void()> ended = {});
    bool entering() const { return entering_; }
    PopFrame frame() const { return frame_; }
    // Ends the pop now.
    void finish();
    // Stops the pop at `fraction` of its way (tests and pictures of it).
    void holdAt(double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QPointF pivot_;
    bool entering_;
    std::function<void()> ended_;
    PopFrame frame_;
    QVariantAnimation animation_;
};

}  // namespace qv::app::pages::assistant
