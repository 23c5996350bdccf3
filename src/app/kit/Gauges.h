#pragma once
// The kit's animated readouts: the 270° dial, the battery ring and the
// charge flow line. Their motion stops whenever the gauge is not live (not
// charging, reduce motion on, page or window inactive, hidden).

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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateTarget();
    void updateTimeline();
    QRect centreRect() const;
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
};

class QVBatteryRing : public QWidget {
    Q_OBJECT
public:
    explicit QVBatteryRing(qreal size, QWidget* parent = nullptr);
    void setValue(std::optional<double> value);
    void setCharging(bool charging);
    double shownFraction() const { return fraction_.value(); }
    design::AmbientHold& motion() { return motion_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateTarget();
    void updateTimeline();

    // What the still picture (all but the charging orbit) was drawn from.
    struct StillKey {
        QSize size;
        qreal scale = 0;
        int appearance = -1;
        double fraction = -1;
        std::optional<double> value;
        bool charging = false;
        std::array<QRgb, 5> colours{};
        bool operator==(const StillKey&) const = default;
    };
    // All but the charging orbit, drawn again only when the reading changes.
    QImage stillPicture(Appearance appearance, const QColor& ring) const;
    void paintTrack(QPainter& painter, Appearance appearance) const;
    // The ring's arc, the bolt while charging, the percentage and the caption.
    void paintReading(QPainter& painter, Appearance appearance, const QColor& ring) const;
    int boltSide() const;

    qreal size_;
    std::optional<double> value_;
    bool charging_ = false;
    bool sweep_ = false;
    design::QVLiveMotion fraction_;
    design::AmbientHold motion_;
    QTimer frames_;
    StillKey stillKey_;
    QPixmap still_;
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
