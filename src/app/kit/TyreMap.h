#pragma once
// The four tyres around the drawn car: each a pill with its pressure, its
// difference from the cold reference and a badge when it needs air. Fed with
// plain readings and the texts of the member's unit.
//
//     Front left      ┌──┐      Front right
//     2.9 bar         │  │      2.9 bar
//     +0 bar vs cold  │  │      …
//     Rear left       │  │      Rear right
//     2.4 bar [Low]   └──┘      2.9 bar

#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/kit/TyreReadings.h"

namespace qv::design {

struct TyreMapContent {
    std::vector<TyreReading> tyres;
    std::string unit;                             // "bar", "psi", "kPa"
    std::function<std::string(double)> pressure;  // bar to the member's unit, no unit
    std::function<std::string(double)> delta;     // the size of a difference, no unit
    bool showsDelta = true;
    // Large text: the car above a grid of two columns, the pills in the
    // list's order, so that bigger figures keep their room.
    bool largeText = false;
};

// Whether the member reads with large text: the application's font is set
// well above the desktop's usual size.
bool prefersLargeText();

class TyreMap : public QWidget {
    Q_OBJECT
public:
    explicit TyreMap(QWidget* parent = nullptr);
    void setContent(TyreMapContent content);
    const TyreMapContent& content() const { return content_; }
    // The texts of one pill, top to bottom, for tests and the accessible name.
    std::vector<std::string> pillLines(const std::string& corner) const;
    // Whether a pill's pressure is rolling to a new figure now.
    bool pressureRolling(const std::string& corner) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TyreReading* tyre(const std::string& corner) const;
    void paintPill(QPainter& painter, const QRectF& box, const std::string& corner) const;
    qreal pillHeight() const;

    TyreMapContent content_;
    // Each pill's pressure line as shown when new content came, by corner:
    // a new figure rolls in over it, counting up.
    std::map<std::string, std::string> fromPressure_;
    QVariantAnimation roll_;
};

// The colour of a tyre's mark and badge.
QColor tyreToneColor(TyreTone tone);

}  // namespace qv::design
