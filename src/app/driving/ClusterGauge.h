#pragma once
// The round instrument of the wide face: speed on a 240° scale with its
// needle, drive or regeneration power on an arc over the centre, the charge
// on a short arc at the bottom rim, the gear, the power and speed figures
// and a foot line. The needle and both arcs follow their values on
// critically damped springs, drawn every frame while a spring still moves
// and the gauge is live (shown, its page active, the window active, motion
// allowed). With motion reduced a new value jumps; at rest nothing ticks.
//
//              150°           270° (up)          390° = 30°
//                 ╲      ╭─── power arc ───╮     ╱
//   speed scale ── ╲   REGEN    [D]     POWER   ╱
//                   ╲         −23 kW           ╱
//                              54
//                              mph
//                          71% · 212 km
//               140° ╰──── charge arc ────╯ 40°

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>

#include "app/driving/SpringTrack.h"

namespace qv::design {
class MotionGate;
}

namespace qv::app::pages {

struct GaugeInput {
    std::optional<double> speedMph;
    std::optional<double> powerKw;  // positive while drawing, negative while regenerating
    double powerScale = 60;
    std::optional<double> soc;
    bool footSoc = true;
    std::optional<std::string> rangeText;
    std::string gear = "D";
    bool km = false;
    bool operator==(const GaugeInput&) const = default;
};

// "Speed 54 mph, drawing 23 kilowatts, battery 71 percent, gear D".
std::string gaugeAccessibleText(const GaugeInput& input);

class ClusterGauge : public QWidget {
    Q_OBJECT
public:
    explicit ClusterGauge(QWidget* parent = nullptr);
    ~ClusterGauge() override;

    void setInput(const GaugeInput& input);
    const GaugeInput& input() const { return input_; }
    const SpringTracks& tracks() const { return tracks_; }
    bool ticking() const { return frames_.isActive(); }

    // Retargets at `now` (seconds) and draws the face into `area`: the
    // frame step itself, for the benchmark and the gallery.
    void paintFrame(QPainter& painter, const QRectF& area, double now);

    QSize sizeHint() const override { return {420, 420}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followMotion();
    double now() const;

    GaugeInput input_;
    SpringTracks tracks_;
    design::MotionGate* gate_;
    QElapsedTimer clock_;
    QTimer frames_;
};

}  // namespace qv::app::pages
