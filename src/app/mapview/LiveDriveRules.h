#pragma once
// The live driving map's rules, without widgets: which trail points count,
// what the camera frames and how wide, and when it may move by itself.
//
//   ┌──────────── frame ─────────────┐  the trail, the car and the
//   │  ● start                       │  destination, times 1.4 (2.8 for
//   │    ╲___                        │  the driving view's whole-drive
//   │        ╲____ ▲ car     ● dest  │  frame, its centre moved south by
//   └────────────────────────────────┘  0.2 of the latitude extent)

#include <QPointF>
#include <QRect>
#include <optional>
#include <vector>

#include "core/geo/Mercator.h"
#include "core/model/Driving.h"

namespace qv::design {

// The trail's usable positions, in order: finite, |lat| ≤ 85, |lon| ≤ 180.
std::vector<geo::Coordinate> trailCoordinates(const std::vector<TrailPoint>& trail);

struct LiveFrameInput {
    std::vector<geo::Coordinate> trail;
    std::optional<geo::Coordinate> car;
    std::optional<geo::Coordinate> destination;
    bool offersFollow = false;
    bool following = false;
};

// The trail, then the car, then the destination.
std::vector<geo::Coordinate> framePoints(const LiveFrameInput& input);

inline constexpr double kMinimumLatitudeSpan = 0.006;

// The region the camera fits; absent with nothing to frame. Following the
// car frames only the car.
std::optional<geo::CoordinateRegion> liveCameraRegion(const LiveFrameInput& input);

// Whether the member framed the map by hand: set by their pan or zoom, reset
// by a programmatic fit and by the follow control. While set, new points do
// not move the camera.
class FramingLatch {
public:
    bool userFramed() const { return userFramed_; }
    // A camera move ended; `byMember` as the map reports it.
    void cameraSettled(bool byMember) { userFramed_ = byMember; }
    // The follow or "Whole drive" control: back to automatic framing.
    void release() { userFramed_ = false; }
    // The frame's points changed: fit unless the member holds the frame.
    bool shouldFit() const { return !userFramed_; }

private:
    bool userFramed_ = false;
};

// The car dot's ring: from the dot's size to 2.85 times, from 0.3 opacity
// to none, eased out over one pulse of 2 s, again and again while motion is
// live. At rest (and at the start of each pulse) it is a faint halo of the
// dot's own size.
//
//      .-------.
//    /  .-----. \     ring: 12 across × 1 … 2.85, opacity 0.3 … 0
//   |  (  dot  ) |    dot: 13 across, white inner border
//    \  '-----' /
//      '-------'
inline constexpr int kCarPulseMs = 2000;
inline constexpr int kCarRingSteps = 10;  // frames of a loop, evenly in its time, one every other beat
inline constexpr double kCarRingSize = 12;
inline constexpr double kCarRingMaxScale = 2.85;
inline constexpr double kCarRingRestOpacity = 0.3;
struct CarRing {
    double scale = 1;
    double opacity = kCarRingRestOpacity;
    bool operator==(const CarRing&) const = default;
};
// The ring `progress` (0 … 1, linear time) into a pulse.
CarRing carRingAt(double progress);
// What a pulse frame repaints around the dot's centre: the largest ring with
// a pixel to spare for its soft edge, never the whole map.
QRect carRingRect(QPointF centre);

// Where the consumption legend sits over a map of `map` size: 8 in from the
// left and 24 up from the bottom at its own size, narrowed to leave 8 on the
// right of a narrow map, and never above the map's top.
QRect liveLegendRect(QSize map, QSize legend);

// The tint of the block with the charge on arrival: low below 10 %, short
// below 20 %, else (or while unknown) neutral.
enum class ArrivalTone { neutral, shortCharge, low };
ArrivalTone arrivalTone(std::optional<double> percent);

// How the live card lines up its speed readout, its tiles and its button: the
// first arrangement that fits the width, the narrowest when none does.
// 1–3: all in a row, the tiles wide (at least kWideTileWidth each) with at
// most all, 3 or 2 columns; 4–6: the same with the button below; 7–10: the
// readout above plain tiles of all, 3, 2 or 1 columns.
struct LiveReadoutArrangement {
    int order = 10;
    bool beside = false;     // the tiles right of the readout
    bool wideTiles = false;  // tiles at least kWideTileWidth wide, stretched
    bool buttonBeside = false;
    int columns = 1;  // of the tile grid
    bool operator==(const LiveReadoutArrangement&) const = default;
};

inline constexpr int kWideTileWidth = 230;
inline constexpr int kReadoutGap = 22;

struct LiveReadoutSizes {
    int available = 0;   // the card's inner width
    int readout = 0;     // the speed readout's width
    int tiles = 0;       // how many tiles
    int tileWidth = 88;  // the narrowest a plain tile gets
    int button = 0;      // the button's width; 0 without one
};
LiveReadoutArrangement liveReadoutArrangement(const LiveReadoutSizes& sizes);
// A grid's columns under a cap: below 2 is one column.
int liveTileColumns(int tiles, int maxColumns);

}  // namespace qv::design
