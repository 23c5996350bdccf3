#pragma once
// The kit's animated readouts: the 270° dial, the battery ring and the
// charge flow line. Their motion stops whenever the gauge is not live (not
// charging, reduce motion on, page or window inactive, hidden).

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

#include "app/design/Appearance.h"
#include "app/design/Colors.h"
#include "app/design/Environment.h"
#include "app/design/MotionModifiers.h"
#include "app/kit/StillPicture.h"

namespace qv::design {

class DialGauge : public QWidget {
    Q_OBJECT
public:
    DialGauge(qreal size, design::Color tone, QWidget* parent = nullptr);
    void setValue(std::optional<double> value, double min, double max);
    void setUnit(const QString& unit);
    void setLabel(const QString& label);
    void setTone(design::Color tone);
    void setCharging(bool charging);
    // The value arc's share of a full circle as drawn right now.
    double shownFraction() const { return fraction_.value(); }
    bool live() const { return motion_.running(); }
    design::AmbientHold& motion() { return motion_; }

    // How often the still track and figures were drawn into their pictures.
    int stillDrawings() const { return stillDrawings_; }
    // Draws the still parts afresh on every frame, as a turned painter does.
    void setDrawsStillAfreshForTesting(bool afresh) { stillAfresh_ = afresh; }
    // One frame as the widget paints it, for the tests and the gallery.
    void paintFrame(QPainter& painter);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Where the centre's bolt and figures go, in the widget's coordinates.
    struct Centre {
        QFont valueFont, unitFont, labelFont;
        QString valueText, labelText;
        QRectF bolt;
        QPointF value, unit, label;  // baselines' starts
    };
    // What the still pictures were drawn from.
    struct StillKey {
        StillPlace place;
        int appearance = -1;
        std::array<QRgb, 4> colours{};
        QString value, unit, label;
        bool charging = false;
        bool operator==(const StillKey&) const = default;
    };
    void updateTarget();
    void updateTimeline();
    void followFraction();
    QRect centreRect() const;
    QRect valueRect(double from, double to) const;
    Centre centre(Appearance appearance) const;
    void paintTrack(QPainter& painter) const;
    void paintValue(QPainter& painter, double now) const;
    void paintBolt(QPainter& painter, const Centre& c, double now) const;
    void paintFigures(QPainter& painter, const Centre& c) const;
    qreal size_;
    design::Color tone_;
    std::optional<double> value_;
    double min_ = 0;
    double max_ = 100;
    QString unit_;
    QString label_;
    bool charging_ = false;
    bool sweep_ = false;
    design::QVLiveMotion fraction_;
    design::AmbientHold motion_;
    QTimer frames_;
    double drawnFraction_ = 0;
    StillKey stillKey_;
    std::array<QImage, 2> still_;  // the track under the arc, the figures over it
    int stillDrawings_ = 0;
    bool stillAfresh_ = false;
};

class QVBatteryRing : public QWidget {
    Q_OBJECT
public:
    explicit QVBatteryRing(qreal size, QWidget* parent = nullptr);
    void setValue(std::optional<double> value);
    void setCharging(bool charging);
    double shownFraction() const { return fraction_.value(); }
    design::AmbientHold& motion() { return motion_; }
    // How often the still track and figures were drawn into their pictures.
    int stillDrawings() const { return stillDrawings_; }
    // Draws the still parts afresh on every frame, as a turned painter does.
    void setDrawsStillAfreshForTesting(bool afresh) { stillAfresh_ = afresh; }
    // One frame as the widget paints it, for the tests and the gallery.
    void paintFrame(QPainter& painter);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateTarget();
    void updateTimeline();
    void followFraction();

    // What the still pictures (all but the arc and the charging orbit) were drawn from.
    struct StillKey {
        StillPlace place;
        int appearance = -1;
        std::optional<double> value;
        bool charging = false;
        std::array<QRgb, 4> colours{};
        bool operator==(const StillKey&) const = default;
    };
    QRectF ringCircle() const;
    QRect centreRect() const;
    QRect arcRect(double from, double to) const;
    void paintTrack(QPainter& painter, Appearance appearance) const;
    void paintArc(QPainter& painter, const QColor& ring) const;
    // The bolt while charging, the percentage and the caption.
    void paintFigures(QPainter& painter, Appearance appearance) const;
    void paintOrbit(QPainter& painter, const QColor& ring) const;

    qreal size_;
    std::optional<double> value_;
    bool charging_ = false;
    bool sweep_ = false;
    design::QVLiveMotion fraction_;
    design::AmbientHold motion_;
    QTimer frames_;
    double drawnFraction_ = 0;
    StillKey stillKey_;
    std::array<QImage, 2> still_;  // the track under the arc, the figures over it
    int stillDrawings_ = 0;
    bool stillAfresh_ = false;
};

class QVChargeFlowLine : public QWidget {
    Q_OBJECT
public:
    explicit QVChargeFlowLine(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {120, 16}; }
    QSize minimumSizeHint() const override { return {20, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    design::AmbientHold motion_;
    QTimer frames_;
};

}  // namespace qv::design
