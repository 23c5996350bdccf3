#pragma once
// The airflow indicator: four bars that rise and fall in a staggered wave
// while a car's climate blows air, and rest at 55 % while motion is not live.
//
//   ▂ ▄ ▆ █   bars 3.5 wide, 16 high, 3 apart, in a 23 × 22 frame

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/design/Colors.h"
#include "app/design/Environment.h"

namespace qv::design {

class AirflowIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kSize{23, 22};
    static constexpr int kBars = 4;

    // `tint` is resolved at paint time; callers pass the accent.
    explicit AirflowIndicator(std::function<Color()> tint, QWidget* parent = nullptr);

    QSize sizeHint() const override { return kSize; }
    bool running() const { return timer_.isActive(); }
    // The level (height and opacity, 0.55 … 1) bar `bar` is drawn at now.
    double level(int bar) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setLive(bool live);

    std::function<Color()> tint_;
    MotionGate gate_;
    QTimer timer_;
    QElapsedTimer clock_;
};

}  // namespace qv::design
