#pragma once
// The picture of a piece that has just gone (the pill, the panel with its
// shadow), fading and shrinking where it stood. It takes no clicks and
// deletes itself when the pop ends; the piece itself is gone at once.

#include <QPixmap>
#include <QPointF>
#include <QVariantAnimation>
#include <QWidget>

#include "app/assistant/AssistantMotion.h"

namespace qv::app::pages::assistant {

class PopGhost : public QWidget {
    Q_OBJECT
public:
    // Over `parent` at `place`; `pivot` in the picture's own coordinates.
    PopGhost(QWidget* parent, const QRect& place, QPixmap picture, QPointF pivot);
    PopFrame frame() const { return frame_; }
    // Ends the pop now.
    void finish();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QPointF pivot_;
    PopFrame frame_;
    QVariantAnimation animation_;
};

}  // namespace qv::app::pages::assistant
