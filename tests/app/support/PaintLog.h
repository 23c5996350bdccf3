#pragma once
// Records the paint events of a widget and its children, each rectangle in
// the top widget's coordinates, to show what a change repainted.

#include <QEvent>
#include <QPaintEvent>
#include <QRect>
#include <QWidget>
#include <vector>

#include "app/support/EventLoop.h"

namespace qv::test {

class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* top) : top_(top) {
        top->installEventFilter(this);
        for (QWidget* child : top->findChildren<QWidget*>()) child->installEventFilter(this);
    }

    struct Paint {
        const QWidget* widget;
        QRect rect;  // in the top widget's coordinates
    };
    std::vector<Paint> paints;

    // Waits for the first frame after a show, then forgets it.
    bool waitForFirstFrame() {
        const bool painted = waitUntil([&] { return !paints.empty(); });
        settle(50);
        paints.clear();
        return painted;
    }

    // What was repainted of `widget` (in the top widget's coordinates).
    QRect paintedOf(const QWidget* widget) const {
        QRect united;
        for (const Paint& paint : paints)
            if (paint.widget == widget) united |= paint.rect;
        return united;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            const QRect rect = static_cast<QPaintEvent*>(event)->rect();
            paints.push_back({widget, rect.translated(widget->mapTo(top_, QPoint(0, 0)))});
        }
        return false;
    }

private:
    QWidget* top_;
};

}  // namespace qv::test
