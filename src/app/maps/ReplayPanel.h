#pragma once
// The replay's controls and readings under the drive map: a tile grid of
// the current point's readings, then the play button, the scrubber and the
// time of the point.
//
//   ┌───────┬───────┬───────┬───────┬───────┐
//   │ 48 km/h│ 81%   │ 22 kW │ 1.2 kWh│ 251 km│   value (display face)
//   │ SPEED  │BATTERY│ POWER │ USED  │ RANGE │   label, upper case
//   └───────┴───────┴───────┴───────┴───────┘
//   (▶)  ━━━━━━━━━━━●──────────────   3:42:17 PM

#include <QWidget>
#include <functional>
#include <vector>

#include "app/mapview/ReplayRules.h"

namespace qv::design {
class StyledLabel;
class TileGrid;
}  // namespace qv::design

namespace qv::app::pages {

class PlayButton;

// A continuous scrubber over 0 … maximum, in the accent colour.
class ReplayScrubber : public QWidget {
    Q_OBJECT
public:
    explicit ReplayScrubber(QWidget* parent = nullptr);
    void setRange(double maximum);
    void setValue(double value);
    double value() const { return value_; }
    QSize sizeHint() const override { return {200, 26}; }

signals:
    void scrubbed(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void scrubTo(qreal x);
    double maximum_ = 1;
    double value_ = 0;
};

class ReplayPanel : public QWidget {
    Q_OBJECT
public:
    explicit ReplayPanel(QWidget* parent = nullptr);
    void display(const std::vector<design::ReadoutCell>& cells, const QString& time, bool playing, double index,
                 double maximum);
    QStringList cellTexts() const;    // "value label" per cell
    QStringList shownValues() const;  // the values as painted, shrunk or cut to their tiles
    // A new drive: the columns may narrow again.
    void resetColumns();

signals:
    void playPressed();
    void scrubbed(double index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* grid_;
    design::TileGrid* tiles_;
    PlayButton* play_;
    ReplayScrubber* scrubber_;
    design::StyledLabel* time_;
    std::vector<design::ReadoutCell> shown_;
};

}  // namespace qv::app::pages
