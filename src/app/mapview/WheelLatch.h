#pragma once
// A wheel that was scrolling a page keeps scrolling it when a map slides
// under the pointer: the map zooms only on a wheel that began over it.

#include <QObject>
#include <QPointer>

class QWidget;

namespace qv::design {

class WheelLatch : public QObject {
    Q_OBJECT
public:
    // How long a page's scroll holds the wheel after its last step.
    static constexpr qint64 kHoldMs = 400;

    // The one latch of the application, watching every wheel from its first use.
    static WheelLatch& instance();

    // True while the wheel before the one being delivered went to a widget
    // outside `map` less than kHoldMs before it.
    bool scrollingElsewhere(const QWidget* map) const;
    // The wheel being delivered goes on to `to`: the next one is latched too.
    void passOn(QObject* to) { latest_.receiver = to; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WheelLatch();

    struct Step {
        QPointer<QObject> receiver;  // the widget under the pointer
        quint64 timestamp = 0;       // the event's own time, ms
    };
    Step previous_;
    Step latest_;
};

}  // namespace qv::design
