#pragma once
// Lets a widget be dragged by the member: reports the distance moved since
// the press once the pointer has moved at least `threshold` points, and the
// end once. Clicks that move less stay clicks of the widget itself.

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <optional>

class QWidget;

namespace qv::app::pages::assistant {

class AIDragHandle : public QObject {
    Q_OBJECT
public:
    AIDragHandle(QWidget* target, qreal threshold, std::function<void(QSizeF)> onDrag,
                 std::function<void()> onDragEnded);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qreal threshold_;
    std::function<void(QSizeF)> onDrag_;
    std::function<void()> onDragEnded_;
    std::optional<QPointF> pressedAt_;  // in global coordinates
    bool dragging_ = false;
    bool enabled_ = true;
};

}  // namespace qv::app::pages::assistant
