#pragma once
// The round instrument of the wide face: speed on a 240° scale with its
// needle, drive or regeneration power on an arc over the centre, the charge
// on a short arc at the bottom rim, the gear, the power and speed figures
// and a foot line. The needle and both arcs follow their values on
// critically damped springs, drawn every frame while a spring still moves
// by half a device pixel and the gauge is live (shown, its page active, the
// window active, motion allowed). With motion reduced a new value jumps; at
// rest nothing ticks. Everything that does not move with the readings is
// drawn once per size, look and pixel ratio into pictures that each frame
// copies.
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
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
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
    // Whether a spring still moves by half a device pixel or more as last drawn.
    bool moving(double now) const;
    // How often the still face was drawn into its pictures.
    int stillDrawings() const { return stillDrawings_; }
    void setClockForTesting(std::function<double()> clock) { clockForTesting_ = std::move(clock); }
    // Draws the still face afresh on every frame, as a turned painter does.
    void setDrawsStillAfreshForTesting(bool afresh) { stillAfresh_ = afresh; }
    // Each track's half device pixel on a gauge drawn into `area`.
    static SpringTolerances halfPixel(const QRectF& area, const GaugeInput& input, qreal pixelRatio);

    // Retargets at `now` (seconds) and draws the face into `area`: the
    // frame step itself, for the benchmark and the gallery.
    void paintFrame(QPainter& painter, const QRectF& area, double now);

    QSize sizeHint() const override { return {420, 420}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kStillLayers = 3;
    // What the still face was drawn for: its size in device pixels, its
    // place within a device pixel, the ratio, the look and its own figures.
    struct StillKey {
        QSize pixels;
        QPointF phase;
        qreal ratio = 0;
        int look = -1;
        bool km = false;
        std::string gear;
        bool operator==(const StillKey&) const = default;
    };

    void followMotion();
    double now() const;
    // The still face's layers for `area`, drawn again when the key changed;
    // none when the painter turns or scales. `at` is where they are copied.
    const std::array<QImage, kStillLayers>* stillLayers(QPainter& painter, const QRectF& area, double r,
                                                        double scaleMax, QPointF& at);

    GaugeInput input_;
    SpringTracks tracks_;
    SpringTolerances tolerances_;
    StillKey stillKey_;
    std::array<QImage, kStillLayers> still_;  // each cut to what it inks
    std::array<QPointF, kStillLayers> stillOffsets_;
    int stillDrawings_ = 0;
    bool stillAfresh_ = false;
    std::function<double()> clockForTesting_;
    design::MotionGate* gate_;
    QElapsedTimer clock_;
    QTimer frames_;
};

}  // namespace qv::app::pages
