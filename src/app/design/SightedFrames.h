#pragma once
// The frame timer of an ambient animation that rests while its widget is
// out of sight, scrolled away within its page: a frame that would paint
// nothing stops the timer, and the paint that shows the widget again
// starts it. A page left open with such a card below the fold wakes for
// nothing.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qv::design {

class SightedFrames : public QObject {
    Q_OBJECT
public:
    SightedFrames(QWidget* widget, int intervalMs);

    // Whether the animation wants frames now (its own rules: motion, page).
    void setWanted(bool wanted);
    bool wanted() const { return wanted_; }
    // Frames are coming: wanted, and the widget in sight at the last look.
    bool ticking() const { return timer_.isActive(); }

signals:
    void frame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();

    QPointer<QWidget> widget_;
    QTimer timer_;
    bool wanted_ = false;
};

}  // namespace qv::design
