#pragma once
// The night sky behind the "space" appearance.
// - QVSpaceBackdrop: the still picture (behind hero cards, detail pages, the
//   widgets and the share panel); redrawn only when its size changes.
// - QVSpaceUniverse: the animated one behind the application's pages; its
//   nebula and stars drift very slowly and stop where they are whenever the
//   backdrop can't be seen or shouldn't move (see SpaceBackdropModel.h).
//   It looks at the drift about once a second, repaints only when the
//   picture moved by a visible step, and then only the sky between the
//   widgets that lie above it, and a card never repaints because the sky
//   behind it moved. It drifts only for a hold after the member's last
//   press, key or wheel, a page change or the window's activation, then
//   rests on its still frame: a page left open costs nothing.
// Neither takes pointer input or appears to accessibility.

#include <QElapsedTimer>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/design/SpaceBackdropModel.h"

namespace qv::design {

// The application-wide "some scroll view is moving" notice: the scroll gate
// posts every start and stop, the animated backdrops follow it.
class ScrollingNotice : public QObject {
    Q_OBJECT
public:
    static ScrollingNotice& instance();
    bool scrolling() const { return scrolling_; }
    // Posted on every start or stop, also when the value is unchanged.
    void post(bool scrolling);

signals:
    void changed(bool scrolling);

private:
    ScrollingNotice() = default;
    bool scrolling_ = false;
};

// Marks `widget` as hiding the sky beneath it, whatever its size, but for
// corners rounded by `cornerRadius` (a map: opaque, and too large to pass
// for anything but a container otherwise). The sky's drift then never
// repaints it but at those corners.
void coverSky(QWidget* widget, qreal cornerRadius);

class QVSpaceBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit QVSpaceBackdrop(QWidget* parent = nullptr);
    // The still picture into any rectangle (a page frame's background).
    static void paint(QPainter& painter, const QRectF& rect);
    // The same, kept as a pixmap per size and pixel ratio.
    static QPixmap cached(QSize size, qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class QVSpaceUniverse : public QWidget {
    Q_OBJECT
public:
    explicit QVSpaceUniverse(QWidget* parent = nullptr);

    bool moving() const { return !clock_.paused(); }
    space::MotionInputs inputs() const;
    // Seconds of drift shown now.
    double driftSeconds() const;
    // Draws the frame at a given drift time (the gallery, tests).
    void paintFrame(QPainter& painter, double seconds);
    // One look at the drift (the frame timer's beat): repaints what changed.
    void tick();
    // The member did something: the drift runs for a hold from now.
    void stir();
    // The bytes of the pictures it keeps between paints.
    qsizetype keptBytes() const;
    // Seconds on a steady clock; tests move it by hand.
    void setClockForTesting(std::function<double()> clock);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reevaluate();
    // Ends the hold once its time since the last stir has passed.
    void checkHold();
    double now() const;
    // The drifting stars' outlines for this size, one path per layer.
    void rebuildStars();
    void composeFrame(const space::FrameStep& step);
    // Everything a frame at this step is drawn from, as a kept picture's name.
    QString keptName(const space::FrameStep& step) const;
    // The part of the backdrop that no widget above it covers.
    QRegion uncoveredRegion() const;

    QElapsedTimer elapsed_;
    space::DriftClock clock_;
    QTimer frameTimer_;
    QTimer holdTimer_;
    double lastStir_ = 0;
    bool stirred_ = true;
    QSize starsSize_;
    // Each layer's stars, filled one by one: a path of them all would be
    // rasterised over its whole bounding box, the window's.
    std::array<std::vector<QRectF>, 3> starDots_;
    std::function<double()> testClock_;
    space::FrameStep shownStep_;  // the step last asked to be painted
    // The whole sky at one step, so that a repaint under a card is a copy.
    // Made on the second paint of a step: the first one (the window's first
    // frame, or a drift step with nothing moving above) draws straight.
    QPixmap frame_;
    std::optional<space::FrameStep> frameStep_;
    std::optional<space::FrameStep> paintedStep_;
    QSize paintedSize_;
};

}  // namespace qv::design
