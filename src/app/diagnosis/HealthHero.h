#pragma once
// The hero: the health ring, the bricks of the cells, the facts, the
// temperature strip and a chip per motor. Before it appeared the ring is
// empty and the bricks lie flat; appearing sweeps the ring and raises the
// bricks one after another, or shows them at once without motion. New
// figures move it only where they draw differently from the shown ones.

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/diagnosis/HealthIndex.h"

class QVariantAnimation;

namespace qv::app::pages {

struct HeroCanvas;

class HealthHero : public QWidget {
    Q_OBJECT
public:
    explicit HealthHero(QWidget* parent = nullptr);
    ~HealthHero() override;
    // A later change moves the ring, the number, the bricks and the knob from
    // what is shown to the new figures when `animate`; without it they jump.
    void setFigures(HeroFigures figures, std::function<std::string(std::optional<double>)> temperature,
                    bool animate = false);
    const HeroFigures& figures() const { return figures_; }
    // Whether a change moves the ring, the bricks, the knob or a chip now.
    bool moving() const;
    void setAppeared(bool appeared, bool animate);
    // As drawn now: the index on the ring (0 … 1), brick i's height (of the
    // full bar) and the knob's place on the strip (0 … 1).
    double shownIndex() const;
    double shownBrick(std::size_t brick) const;
    double shownKnob() const;
    // How far the entrance stands: the ring's share of the index, and brick i's share of its height.
    double ringShare() const;
    double brickShare(std::size_t brick) const;
    // Where each motor chip sits at a width (wrapping onto more lines).
    std::vector<QRectF> motorChips(int width) const;
    // Whether a motor chip's value is rolling to a new one now.
    bool motorValueRolling(const std::string& name) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Draws the card, the ring's track and the strip's bar each time instead of copying them.
    void setDrawsFixedAfreshForTesting(bool afresh) { fixedAfresh_ = afresh; }
    // How often the fixed layer was drawn into its picture.
    int fixedDrawings() const { return fixedDrawings_; }
    // One frame as the widget paints it, onto any painter.
    void paintHero(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct FixedKey {
        QSize pixels;
        QPointF phase;  // of the widget's corner within its device pixel
        qreal ratio = 0;
        int appearance = -1;
        bool strip = false;
        bool fahrenheit = false;
        bool operator==(const FixedKey&) const = default;
    };
    HeroCanvas canvas(QPainter& painter) const;
    const QImage* fixedLayer(QPainter& painter, QPointF& at);
    void paintRing(const HeroCanvas& c) const;
    void paintVerdictAndBricks(const HeroCanvas& c) const;
    void paintFacts(const HeroCanvas& c) const;
    void paintKnobAndReading(const HeroCanvas& c) const;
    void paintChips(const HeroCanvas& c) const;
    QRectF chipValueBox(const QRectF& chip) const;
    QRegion movingRegion() const;
    void changeFrame();
    qreal chipsTop() const;
    QString motorCaption(const HeroMotor& motor) const;

    HeroFigures figures_;
    std::function<std::string(std::optional<double>)> temperature_;
    double entranceMs_;  // time into the entrance; its end when settled
    QVariantAnimation* entrance_;
    // Where a change started from, and how far it has gone (ms).
    double fromIndex_ = 0;
    std::vector<double> fromBricks_;
    double fromKnob_ = 0;
    // Each motor chip's value text as shown when the change started, by
    // motor name: a new value rolls in over it.
    std::map<std::string, QString> fromMotorTexts_;
    double changeMs_;
    QVariantAnimation* change_;
    QRegion lastMoving_;  // what the last frame of the change repainted
    bool fixedAfresh_ = false;
    int fixedDrawings_ = 0;
    FixedKey fixedKey_;
    QImage fixed_;
};

}  // namespace qv::app::pages
