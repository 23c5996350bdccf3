#pragma once
// A piece coming on screen: drawn at an opacity and a scale about a pivot
// for the few frames of the pop, after which the widget drops the effect and
// draws as before.

#include <QGraphicsEffect>
#include <QPointF>
#include <QVariantAnimation>

#include "app/assistant/AssistantMotion.h"

namespace qv::app::pages::assistant {

class PopEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    // Starts the pop of `widget` about `pivot` (in its own coordinates).
    static PopEffect* popIn(QWidget* widget, QPointF pivot);
    // The pop running on `widget`, if any.
    static PopEffect* of(const QWidget* widget);

    PopFrame frame() const { return frame_; }
    // Ends the pop now: the widget draws whole.
    void finish();

protected:
    void draw(QPainter* painter) override;

private:
    PopEffect(QWidget* widget, QPointF pivot);

    QWidget* widget_;
    QPointF pivot_;
    PopFrame frame_ = popFrame(0, true);
    QVariantAnimation animation_;
};

}  // namespace qv::app::pages::assistant
