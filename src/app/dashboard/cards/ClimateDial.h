#pragma once
// The climate card's set-point dial: a 270° arc filled up to the value, the
// whole number and its unit in the middle, and a knob that the member drags
// (or moves with the arrow keys, one step at a time). It writes each new
// value at once and reports the end of a drag through `committed`. A value
// set from outside eases the arc and the knob over to it, unless a drag is
// under way or the desktop asks for reduced motion.

#include <QVariantAnimation>
#include <QWidget>

#include "app/dashboard/cards/ClimateDialModel.h"

namespace qv::app::pages {

class ClimateDial : public QWidget {
    Q_OBJECT
public:
    ClimateDial(DialRange range, QString unit, QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    // Where the arc and the knob stand now (mid-motion they lag the value).
    double shownValue() const { return shown_; }
    // Puts them there at once: a dial that replaces an earlier one starts
    // where that one stood.
    void jumpTo(double shown);
    void setEnabledDial(bool enabled);
    bool dragging() const { return dragging_; }
    QSize sizeHint() const override { return {116, 116}; }
    // The text the dial gives assistive technology: "21 °C".
    QString accessibleValue() const;

signals:
    void valueChanged(double value);
    void committed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dragTo(const QPointF& point);
    void write(double value);

    DialRange range_;
    QString unit_;
    double value_ = 0;
    double shown_ = 0;
    QVariantAnimation motion_;
    bool enabled_ = true;
    bool dragging_ = false;
};

}  // namespace qv::app::pages
