#pragma once
// The map's lines as a drag repaints them. Projecting and stroking thousands
// of positions is what a frame cannot afford, and a pan changes neither, so
// two things are kept:
// - the paths: every line projected once per scale, relative to one origin
//   map point and simplified to a quarter of a view point (a pan only moves
//   the origin on screen);
// - the layer: those paths stroked once into an image a margin larger than
//   the view on every side, so a pan within the margin is one image copy.
//
//   +----------------------------------+  layer, anchored at a map point
//   |  margin                          |
//   |    +------------------------+    |
//   |    |  view (moves on a pan) |    |
//   |    +------------------------+    |
//   +----------------------------------+
//
// Both are dropped when the lines, the scale, the size, the pixel ratio or
// the scheme change. Once a pan has used up half the margin on a side, the
// next layer is drawn on a worker around the view as it is then; a pan past
// the margin takes it when it is ready and covers the view, or else redraws
// the layer from the kept paths. A layer that takes longer than a frame to
// stroke, or one of a large set whose paths a worker made (a period's
// hundreds of routes), is never redrawn on the painting thread during a pan:
// the old one stays where it is while the one for the view is drawn on a
// worker, and the owner is told to repaint when it is ready.
//
// A set of more than `workerPositions` positions (a period's routes) is not
// projected and stroked on the painting thread at all: when its layer is
// missing, a worker makes the paths and the layer together, and meanwhile
// the last layer of the same scale stands (or none). One such worker runs at
// a time; lines that change meanwhile are taken up when it is done. The
// workers keep each shared group's paths, so a set that grows by a group
// (a page of routes) projects only that group. And when the set is the last
// layer's groups with more appended, at that layer's scale, size, pixel
// ratio and anchor (the camera stayed while pages arrive), the worker copies
// that layer and strokes only the new groups onto it: a page's routes are
// projected and stroked once. Loose lines are drawn over the groups, so a
// set with any (a focused route) is drawn whole, as is every other change.

#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/mapview/MapOverlays.h"
#include "core/geo/Camera.h"

namespace qv::design {

struct MapPaintContext;
struct ProjectedGroups;

// One stroke of a line: its casing, or a stretch of one colour and width.
struct LinePiece {
    QPainterPath path;
    QPen pen;
    QRectF bounds;                 // of the path, before the pen's width
    std::optional<QPointF> point;  // a line of one position: a dot
};

// How far, in view points, a drawn line may stray from its positions.
inline constexpr double kLineTolerance = 0.25;

// The pieces of one line from its points in view points, casing first,
// then one piece per stretch of one colour and width, each simplified to
// `tolerance` (0 keeps every point); `opacity` multiplies the line's own.
std::vector<LinePiece> linePieces(const MapPolyline& line, const std::vector<geo::ViewPoint>& points,
                                  double tolerance = kLineTolerance, qreal opacity = 1.0);

// A line as drawn: its group's opacity beside it.
struct DrawnLine {
    const MapPolyline* line;
    qreal opacity = 1.0;
};
// The lines of shared groups, then the loose ones: the map's drawing order.
std::vector<DrawnLine> drawnLines(const std::vector<MapLineGroup>& groups, const std::vector<MapPolyline>& lines);

// The pieces of many lines in drawing order: line by line, its casing, then
// one path per pen of its stretches.
using LineProjection = std::function<std::vector<geo::ViewPoint>(const MapPolyline&)>;
std::vector<LinePiece> routePieces(const std::vector<DrawnLine>& lines, const LineProjection& project,
                                   double tolerance = kLineTolerance);
std::vector<LinePiece> routePieces(const std::vector<MapPolyline>& lines, const LineProjection& project,
                                   double tolerance = kLineTolerance);
// Pieces whose bounds miss `visible` (in the painter's coordinates) are
// skipped; returns how many were stroked.
int paintPieces(QPainter& painter, std::span<const LinePiece> pieces, const QRectF& visible);

class RouteLayer {
public:
    // The room kept on every side of the view, in view points.
    static constexpr double kMargin = 256;

    // A layer that took longer than `frameBudgetMs` to stroke is not redrawn
    // during a pan.
    static constexpr double kFrameBudgetMs = 8;

    // More positions than this are first drawn on a worker.
    static constexpr std::size_t kWorkerPositions = 20000;

    explicit RouteLayer(double frameBudgetMs = kFrameBudgetMs, std::size_t workerPositions = kWorkerPositions);
    ~RouteLayer();
    RouteLayer(const RouteLayer&) = delete;
    RouteLayer& operator=(const RouteLayer&) = delete;

    // Sets of more positions than this are first drawn on a worker (0: every set).
    void setWorkerPositions(std::size_t positions) { workerPositions_ = positions; }
    // The lines given to `paint` are not the ones painted last.
    void linesChanged();
    // Called on the painting thread when a layer drawn on a worker is ready
    // (the owner repaints); never after the layer is gone.
    void setAheadReady(std::function<void()> ready) { aheadReady_ = std::move(ready); }
    void paint(MapPaintContext& ctx, const std::vector<DrawnLine>& lines);
    void paint(MapPaintContext& ctx, const std::vector<MapPolyline>& lines);
    // The owner's lines as it keeps them: a large set may go to a worker.
    void paint(MapPaintContext& ctx, const std::vector<MapLineGroup>& groups, const std::vector<MapPolyline>& loose);
    // Starts the worker for a large set ahead of the first paint (the owner's
    // lines changed while it is shown); small sets wait for the paint.
    void prepare(const geo::Viewport& viewport, qreal dpr, const std::vector<MapLineGroup>& groups,
                 const std::vector<MapPolyline>& loose);
    // A worker is drawing the lines, or has drawn them for the next paint.
    bool drawingOnWorker() const { return fresh_ != nullptr; }

    // How often the paths were projected and the layer stroked (tests, bench).
    int pathBuilds() const { return pathBuilds_; }
    int layerRenders() const { return layerRenders_; }  // on the painting thread
    int aheadRenders() const { return aheadRenders_; }  // started on a worker
    int freshRenders() const { return freshRenders_; }  // paths and layer started on a worker
    int groupsProjected() const;                        // line groups a worker projected
    int freshAdded() const;                             // workers' layers drawn over the last one
    long piecesStroked() const;                         // into layers, here and on workers

    // The pieces of the lines painted last (bench).
    std::size_t pieceCount() const { return pieces_.size(); }

private:
    void buildPaths(const std::vector<DrawnLine>& lines, double scale);
    void renderLayer(const geo::Viewport& viewport, qreal dpr);
    void drawAhead(const geo::Viewport& viewport, qreal dpr);
    bool takeAhead(const geo::Viewport& viewport, qreal dpr);
    bool aheadServes(const geo::Viewport& viewport, qreal dpr) const;
    bool wantsWorker(const std::vector<DrawnLine>& lines, const geo::Viewport& viewport, qreal dpr) const;
    void drawFresh(const geo::Viewport& viewport, qreal dpr, const std::vector<MapLineGroup>& groups,
                   const std::vector<MapPolyline>& loose);
    void takeFresh(qreal dpr);
    void paintStale(MapPaintContext& ctx) const;
    struct Ahead;
    struct Fresh;
    struct Drawn;
    struct Counts;

    bool linesValid_ = false;
    double pathScale_ = 0;
    geo::MapPoint origin_;  // the map point at (0, 0) of the paths
    std::vector<LinePiece> pieces_;

    QImage layer_;
    bool layerValid_ = false;
    geo::MapPoint layerAnchor_;  // the map point at the layer's top-left corner
    QSizeF layerViewSize_;
    qreal layerDpr_ = 0;
    double layerScale_ = 0;
    double frameBudgetMs_;
    std::size_t workerPositions_;
    double strokeMs_ = 0;           // how long the last layer took to stroke
    bool pathsFromWorker_ = false;  // a large set: its layers are stroked on workers only

    int generation_ = 0;  // of the paths: a layer drawn ahead from older ones is dropped
    std::shared_ptr<Ahead> ahead_;
    std::function<void()> aheadReady_;
    std::shared_ptr<Fresh> fresh_;
    std::shared_ptr<ProjectedGroups> projected_;  // the workers' kept pieces
    std::shared_ptr<const Drawn> drawn_;          // what `layer_` holds, when a worker drew it
    std::shared_ptr<Counts> counts_;

    int pathBuilds_ = 0;
    int layerRenders_ = 0;
    int aheadRenders_ = 0;
    int freshRenders_ = 0;
};

}  // namespace qv::design
