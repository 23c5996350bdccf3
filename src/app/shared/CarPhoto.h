#pragma once
// The picture of a car as the server renders it, with a drop shadow, the
// accent glow while the headlights ask for it, and in "space" a ring on the
// ground. It shows the cached picture at once and the loaded one when it
// arrives; a failed load leaves what it shows.
//
//        ┌──────── picture (aspect-fit) ────────┐
//        │            the car, trimmed          │
//        └──────────────────────────────────────┘  shadow 14 below
//         (────────── ground ring ─────────────)    space only, 8 below
//
// With the kit's headlights (qv::design::CarHeadlights), connect
// `hitPathChanged` to `setHitPath` and `askGlowChanged` to `setAskGlow`, so
// that only the car itself reacts to clicks.

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/model/AppModel.h"
#include "app/model/Tasks.h"
#include "app/services/CarImage.h"

namespace qv::app {

class CarPhoto : public QWidget {
    Q_OBJECT
public:
    CarPhoto(qv::app::AppModel& model, const QString& vin, int size, QWidget* parent = nullptr);

    // Changing the car or the size shows what is cached for it at once and
    // loads it again.
    void setVin(const QString& vin);
    void setSize(int size);
    QString vin() const { return vin_; }
    int pixelSize() const { return size_; }

    // Without a box width, the height the picture may take (none: no limit).
    void setMaxHeight(std::optional<qreal> height);
    // The width the untrimmed picture would take: a trimmed car keeps its
    // visual size (width = box × trim scale × 1.08). Overrides the maximum height.
    void setBoxWidth(std::optional<qreal> width);
    // Drop shadow and, in "space", the ground ring.
    void setShadow(bool shadow);
    // The accent glow; wins over the shadow.
    void setAskGlow(bool glow);
    bool askGlow() const { return askGlow_; }

    const std::optional<CarShot>& shot() const { return shot_; }
    // The car's outline in unit coordinates of this widget (empty without a
    // picture), for the headlights' click shape.
    QPainterPath unitHitPath() const;
    // Where the picture is drawn inside the widget: aspect-fit, with room
    // kept around it for the shadow and the ring.
    QRectF pictureRect() const;
    static constexpr QMarginsF kRoom{12, 6, 12, 26};
    // The frame width for a box width and a trim scale.
    static qreal boxedWidth(qreal boxWidth, double trimScale) { return boxWidth * trimScale * 1.08; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return shot_.has_value(); }
    int heightForWidth(int width) const override;

signals:
    void shotChanged();
    void hitPathChanged(const QPainterPath& unitPath);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reload();
    void present(std::optional<CarShot> shot);
    double aspect() const;
    QPixmap shadowFor(const QColor& color, qreal radius);
    // A picture of what `paint` draws within `bounds` (the car scaled to its
    // place, its shadow stretched under it), drawn once and copied at every
    // paint after; `name` names what it is drawn from, but for its place.
    struct Placed {
        QString key;
        QImage image;
    };
    void drawPlaced(QPainter& painter, Placed& placed, const QRectF& bounds, const QString& name,
                    const std::function<void(QPainter&)>& paint);

    qv::app::AppModel& model_;
    QString vin_;
    int size_;
    std::optional<qreal> maxHeight_;
    std::optional<qreal> boxWidth_;
    bool shadow_ = true;
    bool askGlow_ = false;
    std::optional<CarShot> shot_;
    std::string loadedStamp_;
    TaskRunner loader_{this};

    // The blurred silhouette, kept until the picture or its colour changes.
    QPixmap shadowCache_;
    Placed placedCar_;
    Placed placedShadow_;
    QColor shadowColor_;
    qreal shadowRadius_ = 0;
    QSize shadowForSize_;
};

}  // namespace qv::app
