#include "app/mapview/RouteLayer.h"

#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <span>

#include "app/design/BackgroundPool.h"
#include "app/handback/WindowThread.h"
#include "app/mapview/MapPainter.h"

namespace qv::design {

namespace {

QPointF toQt(const geo::ViewPoint& p) { return {p.x, p.y}; }

template <typename T>
const T& entryFor(const std::vector<T>& entries, std::size_t index, const T& fallback) {
    if (entries.empty()) return fallback;
    return entries[std::min(index, entries.size() - 1)];
}

double distanceToChordSquared(const geo::ViewPoint& p, const geo::ViewPoint& a, const geo::ViewPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

// A long route drawn at full detail costs far more than it shows: points
// that lie within `tolerance` view points of the line through their kept
// neighbours are left out (Douglas–Peucker). The ends always stay, so
// coloured stretches still meet. A tolerance of 0 keeps every point.
QPainterPath simplifiedPath(const std::vector<geo::ViewPoint>& points, std::size_t first, std::size_t last,
                            double tolerance) {
    QPainterPath path(toQt(points[first]));
    if (tolerance <= 0) {
        for (std::size_t k = first + 1; k <= last; ++k) path.lineTo(toQt(points[k]));
        return path;
    }
    std::vector<bool> keep(last - first + 1, false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> pending{{first, last}};
    const double limit = tolerance * tolerance;
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        double farthest = 0;
        std::size_t at = from;
        for (std::size_t k = from + 1; k < to; ++k) {
            const double d = distanceToChordSquared(points[k], points[from], points[to]);
            if (d > farthest) {
                farthest = d;
                at = k;
            }
        }
        if (farthest <= limit) continue;
        keep[at - first] = true;
        pending.push_back({from, at});
        pending.push_back({at, to});
    }
    for (std::size_t k = first + 1; k <= last; ++k)
        if (keep[k - first]) path.lineTo(toQt(points[k]));
    return path;
}

LinePiece stroke(QPainterPath path, const QPen& pen) {
    const QRectF bounds = path.controlPointRect();
    return {std::move(path), pen, bounds, std::nullopt};
}

LinePiece dot(const geo::ViewPoint& at, const QPen& pen) { return {{}, pen, QRectF(toQt(at), QSizeF()), toQt(at)}; }

// Hands a finished worker's job back to the window's thread. Only the layer
// keeps the job from here: once the layer drops it (or is gone), nobody is told.
template <typename Job>
void tellReady(std::shared_ptr<Job> job) {
    const std::weak_ptr<Job> told = job;
    job.reset();
    handback::onWindowThread([told] {
        if (const auto kept = told.lock(); kept && kept->whenReady) kept->whenReady();
    });
}

}  // namespace

std::vector<LinePiece> linePieces(const MapPolyline& line, const std::vector<geo::ViewPoint>& points, double tolerance,
                                  qreal opacity) {
    std::vector<LinePiece> pieces;
    if (points.empty()) return pieces;
    opacity *= line.opacity;
    if (line.casing.isValid()) {
        QColor casing = line.casing;
        casing.setAlphaF(casing.alphaF() * opacity * 0.85);
        const QPen pen(casing, line.casingWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pieces.push_back(points.size() == 1 ? dot(points.front(), pen)
                                            : stroke(simplifiedPath(points, 0, points.size() - 1, tolerance), pen));
    }
    const QColor fallbackColor = MapColors::defaultLine();
    const qreal fallbackWidth = 4;
    if (points.size() == 1) {
        QColor color = entryFor(line.colors, 0, fallbackColor);
        color.setAlphaF(color.alphaF() * opacity);
        pieces.push_back(
            dot(points.front(), QPen(color, entryFor(line.widths, 0, fallbackWidth), Qt::SolidLine, Qt::RoundCap)));
        return pieces;
    }
    // Stretches of one colour and width become one path, so that their
    // joins are round rather than overlapping caps.
    std::size_t runStart = 0;
    for (std::size_t i = 1; i <= points.size() - 1; ++i) {
        const bool last = i == points.size() - 1;
        const bool changes =
            !last && (entryFor(line.colors, i, fallbackColor) != entryFor(line.colors, runStart, fallbackColor) ||
                      entryFor(line.widths, i, fallbackWidth) != entryFor(line.widths, runStart, fallbackWidth));
        if (!last && !changes) continue;
        QColor color = entryFor(line.colors, runStart, fallbackColor);
        color.setAlphaF(color.alphaF() * opacity);
        pieces.push_back(stroke(
            simplifiedPath(points, runStart, i, tolerance),
            QPen(color, entryFor(line.widths, runStart, fallbackWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)));
        runStart = i;
    }
    return pieces;
}

namespace {

// The stretches of one line drawn with one pen become one path: a route
// costs a stroke per colour rather than one per stretch. (Across lines the
// strokes stay apart: one stroke over many crossing routes rasterises far
// slower than the routes one by one.)
void mergeInto(std::vector<LinePiece>& out, std::vector<LinePiece> pieces) {
    const auto start = std::ptrdiff_t(out.size());
    for (LinePiece& piece : pieces) {
        if (!piece.point) {
            const auto same = std::find_if(out.begin() + start, out.end(),
                                           [&](const LinePiece& kept) { return !kept.point && kept.pen == piece.pen; });
            if (same != out.end()) {
                same->path.addPath(piece.path);
                same->bounds = same->bounds.united(piece.bounds);
                continue;
            }
        }
        out.push_back(std::move(piece));
    }
}

// Points per piece: a long path is cut so that each piece has bounds of its
// own, and a layer redraw at street level strokes only the pieces near it
// rather than the whole drive.
constexpr int kPieceElements = 256;

// Appends the piece, cut into parts of kPieceElements elements that meet
// at a shared point, so the line stays whole.
void appendCut(std::vector<LinePiece>& out, LinePiece piece) {
    const int count = piece.path.elementCount();
    if (piece.point || count <= kPieceElements) {
        out.push_back(std::move(piece));
        return;
    }
    QPainterPath part;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element element = piece.path.elementAt(i);
        if (element.isMoveTo())
            part.moveTo(element);
        else
            part.lineTo(element);
        const bool continues = i + 1 < count && !piece.path.elementAt(i + 1).isMoveTo();
        if (part.elementCount() >= kPieceElements && continues) {
            out.push_back(stroke(std::move(part), piece.pen));
            part = QPainterPath(element);
        }
    }
    if (part.elementCount() > 1) out.push_back(stroke(std::move(part), piece.pen));
}

}  // namespace

std::vector<DrawnLine> drawnLines(const std::vector<MapLineGroup>& groups, const std::vector<MapPolyline>& lines) {
    std::vector<DrawnLine> drawn;
    for (const MapLineGroup& group : groups)
        if (group.lines)
            for (const MapPolyline& line : *group.lines) drawn.push_back({&line, group.opacity});
    for (const MapPolyline& line : lines) drawn.push_back({&line});
    return drawn;
}

std::vector<LinePiece> routePieces(const std::vector<MapPolyline>& lines, const LineProjection& project,
                                   double tolerance) {
    return routePieces(drawnLines({}, lines), project, tolerance);
}

std::vector<LinePiece> routePieces(const std::vector<DrawnLine>& lines, const LineProjection& project,
                                   double tolerance) {
    std::vector<LinePiece> out;
    for (const auto& [line, opacity] : lines) {
        auto pieces = linePieces(*line, project(*line), tolerance, opacity);
        if (line->casing.isValid() && !pieces.empty()) {
            out.push_back(std::move(pieces.front()));
            pieces.erase(pieces.begin());
        }
        mergeInto(out, std::move(pieces));
    }
    std::vector<LinePiece> cut;
    cut.reserve(out.size());
    for (LinePiece& piece : out) appendCut(cut, std::move(piece));
    return cut;
}

int paintPieces(QPainter& painter, std::span<const LinePiece> pieces, const QRectF& visible) {
    painter.setBrush(Qt::NoBrush);
    int stroked = 0;
    for (const LinePiece& piece : pieces) {
        const qreal reach = piece.pen.widthF();
        if (!piece.bounds.adjusted(-reach, -reach, reach, reach).intersects(visible)) continue;
        painter.setPen(piece.pen);
        if (piece.point)
            painter.drawPoint(*piece.point);
        else
            painter.drawPath(piece.path);
        ++stroked;
    }
    return stroked;
}

void RouteLayer::linesChanged() {
    linesValid_ = false;
    layerValid_ = false;
    ++generation_;
}

namespace {

// Every line projected at `scale` relative to the first valid position's
// map point, cut into pieces.
struct ProjectedPaths {
    geo::MapPoint origin;
    std::vector<LinePiece> pieces;
    std::size_t leadingPieces = 0;  // of the first groups asked for, at the front
};

geo::MapPoint originOf(const std::vector<DrawnLine>& lines) {
    for (const DrawnLine& drawn : lines) {
        const MapPolyline& line = *drawn.line;
        const auto first = std::find_if(line.points.begin(), line.points.end(), geo::isValid);
        if (first != line.points.end()) return geo::mapPointFor(*first);
    }
    return {};
}

// Zero size: a map point's view point is its offset from the origin.
geo::Viewport viewFromOrigin(const geo::MapPoint& origin, double scale) {
    return geo::Viewport(geo::Camera{origin, scale}, geo::ViewSize{});
}

ProjectedPaths projectedPaths(const std::vector<DrawnLine>& lines, double scale) {
    ProjectedPaths paths;
    paths.origin = originOf(lines);
    const geo::Viewport fromOrigin = viewFromOrigin(paths.origin, scale);
    paths.pieces =
        routePieces(lines, [&](const MapPolyline& line) { return geo::projectPath(fromOrigin, line.points); });
    return paths;
}

}  // namespace

// Each group's pieces, kept from one worker's job to the next while the
// scale stays: a page of new routes projects only its own. (A
// line's pieces never merge with another line's, so the groups' pieces side
// by side are the whole set's.) The groups are held by their key, so a key's
// address is never another group's while it is kept.
struct ProjectedGroups {
    std::mutex mutex;  // an older worker may still run beside a newer one
    geo::MapPoint origin;
    double scale = 0;
    std::map<std::pair<std::shared_ptr<const std::vector<MapPolyline>>, qreal>, std::vector<LinePiece>> groups;
    std::atomic<int> projected = 0;
};

namespace {

// `leading` groups at the front are counted apart: their pieces are already
// on the layer the new ones go over.
ProjectedPaths projectedPaths(const std::vector<MapLineGroup>& groups, const std::vector<MapPolyline>& loose,
                              double scale, ProjectedGroups& kept, std::size_t leading = 0) {
    const std::scoped_lock lock(kept.mutex);
    // The kept origin stays while the scale does and some kept group is still
    // drawn (any point near the lines serves as one), so that a set losing
    // its first group keeps the others' pieces.
    const bool keepsAny = std::any_of(groups.begin(), groups.end(), [&kept](const MapLineGroup& group) {
        return kept.groups.contains(std::make_pair(group.lines, group.opacity));
    });
    if (kept.scale != scale || !keepsAny) {
        kept.groups.clear();
        kept.origin = originOf(drawnLines(groups, loose));
        kept.scale = scale;
    }
    ProjectedPaths paths;
    paths.origin = kept.origin;
    const geo::Viewport fromOrigin = viewFromOrigin(paths.origin, scale);
    const LineProjection project = [&](const MapPolyline& line) { return geo::projectPath(fromOrigin, line.points); };
    const auto append = [&paths](const std::vector<LinePiece>& pieces) {
        paths.pieces.insert(paths.pieces.end(), pieces.begin(), pieces.end());
    };
    decltype(kept.groups) now;  // the groups of this set: the others are dropped
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (index == leading) paths.leadingPieces = paths.pieces.size();
        const MapLineGroup& group = groups[index];
        if (!group.lines) continue;
        const auto key = std::make_pair(group.lines, group.opacity);
        auto made = now.find(key);
        if (made == now.end()) {
            const auto old = kept.groups.find(key);
            if (old != kept.groups.end()) {
                made = now.emplace(key, std::move(old->second)).first;
            } else {
                ++kept.projected;
                made = now.emplace(key, routePieces(drawnLines({group}, {}), project)).first;
            }
        }
        append(made->second);
    }
    if (leading >= groups.size()) paths.leadingPieces = paths.pieces.size();
    kept.groups = std::move(now);
    append(routePieces(drawnLines({}, loose), project));
    return paths;
}

}  // namespace

void RouteLayer::buildPaths(const std::vector<DrawnLine>& lines, double scale) {
    ++pathBuilds_;
    ++generation_;
    fresh_.reset();  // drawn here after all
    ProjectedPaths paths = projectedPaths(lines, scale);
    origin_ = paths.origin;
    pieces_ = std::move(paths.pieces);
    pathScale_ = scale;
    linesValid_ = true;
    layerValid_ = false;
    pathsFromWorker_ = false;
}

namespace {

QSizeF layerSize(QSizeF viewSize) {
    const qreal margin = RouteLayer::kMargin;
    return {viewSize.width() + 2 * margin, viewSize.height() + 2 * margin};
}

// Lines stroked over a layer of the view's size plus the margin on every
// side, `shift` being where the paths' origin lies in it.
int strokeOnto(QImage& image, std::span<const LinePiece> pieces, QSizeF viewSize, QPointF shift) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(shift);
    return paintPieces(painter, pieces, QRectF(-shift, layerSize(viewSize)));
}

// `recycled`, a layer no longer shown, lends its pixels when it has the
// size: a fresh one of a few megabytes is mapped, faulted in and unmapped on
// every new point of a trail.
QImage strokedLayer(const std::vector<LinePiece>& pieces, QSizeF viewSize, qreal dpr, QPointF shift,
                    std::atomic<long>& stroked, QImage recycled = {}) {
    const QSizeF logical = layerSize(viewSize);
    const QSize pixels(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr)));
    QImage image =
        recycled.size() == pixels && recycled.format() == QImage::Format_ARGB32_Premultiplied && recycled.isDetached()
            ? std::move(recycled)
            : QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    stroked += strokeOnto(image, pieces, viewSize, shift);
    return image;
}

}  // namespace

namespace {

// Whether a layer whose top-left corner lies at `anchor` (in view points)
// still covers the whole view.
bool layerCoversView(geo::ViewPoint anchor) {
    const double margin = RouteLayer::kMargin;
    return anchor.x <= 0 && anchor.y <= 0 && anchor.x + 2 * margin >= 0 && anchor.y + 2 * margin >= 0;
}

}  // namespace

// A layer drawn on a worker for where the view is heading: the worker sets
// `image`, `strokeMs` and `ready`; the rest is set before it starts.
struct RouteLayer::Ahead {
    int generation = 0;
    geo::MapPoint anchor;
    QSizeF viewSize;
    qreal dpr = 0;
    std::function<void()> whenReady;
    std::mutex mutex;
    QImage image;
    double strokeMs = 0;
    bool ready = false;
};

// What a worker's layer holds and where: new groups appended to these, in
// the same camera, are stroked over a copy of it.
struct RouteLayer::Drawn {
    std::vector<MapLineGroup> groups;
    bool loose = false;  // loose lines lie over the groups
    double scale = 0;
    geo::MapPoint anchor;
    QSizeF viewSize;
    qreal dpr = 0;
    geo::MapPoint origin;  // of the paths
    QPointF shift;         // where the origin lies in the layer

    bool takes(const Fresh& fresh, const std::vector<MapLineGroup>& more, bool moreLoose) const;
};

// Shared with the workers, which count too.
struct RouteLayer::Counts {
    std::atomic<int> added = 0;
    std::atomic<long> stroked = 0;
};

RouteLayer::RouteLayer(double frameBudgetMs, std::size_t workerPositions)
    : frameBudgetMs_(frameBudgetMs),
      workerPositions_(workerPositions),
      projected_(std::make_shared<ProjectedGroups>()),
      counts_(std::make_shared<Counts>()) {}

int RouteLayer::groupsProjected() const { return projected_->projected; }
int RouteLayer::freshAdded() const { return counts_->added; }
long RouteLayer::piecesStroked() const { return counts_->stroked; }
RouteLayer::~RouteLayer() = default;

void RouteLayer::renderLayer(const geo::Viewport& viewport, qreal dpr) {
    ++layerRenders_;
    QElapsedTimer timer;
    timer.start();
    const geo::ViewSize size = viewport.size();
    const geo::ViewPoint origin = viewport.toView(origin_);
    layer_ = strokedLayer(pieces_, QSizeF(size.width, size.height), dpr,
                          QPointF(kMargin + origin.x, kMargin + origin.y), counts_->stroked, std::move(layer_));
    drawn_.reset();
    layerAnchor_ = viewport.toMap({-kMargin, -kMargin});
    layerViewSize_ = QSizeF(size.width, size.height);
    layerDpr_ = dpr;
    layerScale_ = pathScale_;
    layerValid_ = true;
    strokeMs_ = double(timer.nsecsElapsed()) / 1e6;
}

void RouteLayer::drawAhead(const geo::Viewport& viewport, qreal dpr) {
    // One at a time: a layer on its way, or ready and not taken yet, stands.
    if (ahead_ && ahead_->generation == generation_) return;
    ++aheadRenders_;
    auto ahead = std::make_shared<Ahead>();
    const geo::ViewSize size = viewport.size();
    ahead->generation = generation_;
    ahead->anchor = viewport.toMap({-kMargin, -kMargin});
    ahead->viewSize = QSizeF(size.width, size.height);
    ahead->dpr = dpr;
    ahead->whenReady = aheadReady_;
    const geo::ViewPoint origin = viewport.toView(origin_);
    const QPointF shift(kMargin + origin.x, kMargin + origin.y);
    ahead_ = ahead;
    // The pieces are copied (their paths are shared, read-only, between threads).
    backgroundPool().start([ahead, pieces = pieces_, shift, counts = counts_]() mutable {
        QElapsedTimer timer;
        timer.start();
        QImage image = strokedLayer(pieces, ahead->viewSize, ahead->dpr, shift, counts->stroked);
        {
            const std::scoped_lock lock(ahead->mutex);
            ahead->image = std::move(image);
            ahead->strokeMs = double(timer.nsecsElapsed()) / 1e6;
            ahead->ready = true;
        }
        tellReady(std::move(ahead));
    });
}

bool RouteLayer::aheadServes(const geo::Viewport& viewport, qreal dpr) const {
    if (!ahead_ || ahead_->generation != generation_ || ahead_->dpr != dpr) return false;
    const geo::ViewSize size = viewport.size();
    if (ahead_->viewSize != QSizeF(size.width, size.height)) return false;
    const geo::ViewPoint anchor = viewport.toView(ahead_->anchor);
    return layerCoversView(anchor);
}

bool RouteLayer::takeAhead(const geo::Viewport& viewport, qreal dpr) {
    if (!aheadServes(viewport, dpr)) return false;
    const std::scoped_lock lock(ahead_->mutex);
    if (!ahead_->ready) return false;
    strokeMs_ = ahead_->strokeMs;
    layer_ = std::move(ahead_->image);
    drawn_.reset();
    layerAnchor_ = ahead_->anchor;
    layerViewSize_ = ahead_->viewSize;
    layerDpr_ = dpr;
    layerScale_ = pathScale_;
    layerValid_ = true;
    ahead_.reset();
    return true;
}

// The paths and the first layer of a large set, made on a worker for one
// view: a layer drawn ahead whose worker also sets `origin` and `pieces`.
struct RouteLayer::Fresh : RouteLayer::Ahead {
    double scale = 0;
    geo::MapPoint origin;
    std::vector<LinePiece> pieces;
    std::shared_ptr<const Drawn> drawn;
};

bool RouteLayer::Drawn::takes(const Fresh& fresh, const std::vector<MapLineGroup>& more, bool moreLoose) const {
    // Loose lines go over every group: a new group would land on top of them.
    if (loose || moreLoose) return false;
    if (scale != fresh.scale || anchor != fresh.anchor || viewSize != fresh.viewSize || dpr != fresh.dpr) return false;
    return more.size() >= groups.size() && std::equal(groups.begin(), groups.end(), more.begin());
}

bool RouteLayer::wantsWorker(const std::vector<DrawnLine>& lines, const geo::Viewport& viewport, qreal dpr) const {
    const double scale = viewport.camera().scale;
    const geo::ViewSize size = viewport.size();
    // Paths and a layer for this scale and size: the paint goes on as usual.
    if (linesValid_ && pathScale_ == scale && layerValid_ && layerViewSize_ == QSizeF(size.width, size.height) &&
        layerDpr_ == dpr)
        return false;
    // A layer spanning half the world is not kept (see `paint`).
    if ((size.width + 2 * kMargin) * scale >= geo::kWorldSize / 2) return false;
    std::size_t positions = 0;
    for (const DrawnLine& drawn : lines) {
        positions += drawn.line->points.size();
        if (positions > workerPositions_) return true;
    }
    return false;
}

void RouteLayer::drawFresh(const geo::Viewport& viewport, qreal dpr, const std::vector<MapLineGroup>& groups,
                           const std::vector<MapPolyline>& loose) {
    // One at a time: lines that changed meanwhile wait for it.
    if (fresh_) return;
    ++freshRenders_;
    auto fresh = std::make_shared<Fresh>();
    const geo::ViewSize size = viewport.size();
    fresh->generation = generation_;
    fresh->scale = viewport.camera().scale;
    fresh->anchor = viewport.toMap({-kMargin, -kMargin});
    fresh->viewSize = QSizeF(size.width, size.height);
    fresh->dpr = dpr;
    fresh->whenReady = aheadReady_;
    fresh_ = fresh;
    std::shared_ptr<const Drawn> under;
    QImage underImage;
    if (drawn_ && drawn_->takes(*fresh, groups, !loose.empty())) {
        under = drawn_;
        underImage = layer_;  // shared until the worker paints on its copy
    }
    // The groups are shared and never change; the loose lines (a few) are copied.
    backgroundPool().start([fresh, groups, loose, viewport, under, underImage, projected = projected_,
                            counts = counts_]() mutable {
        QElapsedTimer timer;
        timer.start();
        ProjectedPaths paths =
            projectedPaths(groups, loose, fresh->scale, *projected, under ? under->groups.size() : 0);
        auto drawn = std::make_shared<Drawn>(
            Drawn{groups, !loose.empty(), fresh->scale, fresh->anchor, fresh->viewSize, fresh->dpr, paths.origin, {}});
        QImage image;
        // The kept pieces keep their origin while the old groups stay, unless
        // an older worker's other scale reset them meanwhile.
        if (under && under->origin == paths.origin) {
            ++counts->added;
            drawn->shift = under->shift;
            image = std::move(underImage);
            counts->stroked +=
                strokeOnto(image, std::span(paths.pieces).subspan(paths.leadingPieces), fresh->viewSize, drawn->shift);
        } else {
            underImage = QImage();
            const geo::ViewPoint origin = viewport.toView(paths.origin);
            drawn->shift = QPointF(kMargin + origin.x, kMargin + origin.y);
            image = strokedLayer(paths.pieces, fresh->viewSize, fresh->dpr, drawn->shift, counts->stroked);
        }
        {
            const std::scoped_lock lock(fresh->mutex);
            fresh->drawn = std::move(drawn);
            fresh->origin = paths.origin;
            fresh->pieces = std::move(paths.pieces);
            fresh->image = std::move(image);
            fresh->strokeMs = double(timer.nsecsElapsed()) / 1e6;
            fresh->ready = true;
        }
        tellReady(std::move(fresh));
    });
}

void RouteLayer::takeFresh(qreal dpr) {
    if (!fresh_) return;
    const std::scoped_lock lock(fresh_->mutex);
    if (!fresh_->ready) return;
    auto fresh = std::move(fresh_);
    if (fresh->dpr != dpr) return;
    // Drawn from the lines in force: the paths are kept as if made here.
    if (fresh->generation == generation_) {
        ++generation_;
        ahead_.reset();
        origin_ = fresh->origin;
        pieces_ = std::move(fresh->pieces);
        pathScale_ = fresh->scale;
        linesValid_ = true;
        layerValid_ = true;
        pathsFromWorker_ = true;
    }
    // Else from older lines: still nearer than the layer shown, until the next.
    layer_ = std::move(fresh->image);
    drawn_ = std::move(fresh->drawn);
    layerAnchor_ = fresh->anchor;
    layerViewSize_ = fresh->viewSize;
    layerDpr_ = fresh->dpr;
    layerScale_ = fresh->scale;
    strokeMs_ = fresh->strokeMs;
}

void RouteLayer::paintStale(MapPaintContext& ctx) const {
    const geo::ViewSize size = ctx.viewport.size();
    if (layer_.isNull() || layerScale_ != ctx.viewport.camera().scale ||
        layerViewSize_ != QSizeF(size.width, size.height) || layerDpr_ != ctx.devicePixelRatio)
        return;
    const geo::ViewPoint at = ctx.viewport.toView(layerAnchor_);
    const qreal dpr = ctx.devicePixelRatio;
    ctx.painter.drawImage(QPointF(std::round(at.x * dpr) / dpr, std::round(at.y * dpr) / dpr), layer_);
}

void RouteLayer::prepare(const geo::Viewport& viewport, qreal dpr, const std::vector<MapLineGroup>& groups,
                         const std::vector<MapPolyline>& loose) {
    if (viewport.size().isEmpty()) return;
    if (wantsWorker(drawnLines(groups, loose), viewport, dpr)) drawFresh(viewport, dpr, groups, loose);
}

void RouteLayer::paint(MapPaintContext& ctx, const std::vector<MapLineGroup>& groups,
                       const std::vector<MapPolyline>& loose) {
    const auto lines = drawnLines(groups, loose);
    if (lines.empty()) return;
    if (wantsWorker(lines, ctx.viewport, ctx.devicePixelRatio)) {
        takeFresh(ctx.devicePixelRatio);
        if (wantsWorker(lines, ctx.viewport, ctx.devicePixelRatio)) {
            drawFresh(ctx.viewport, ctx.devicePixelRatio, groups, loose);
            paintStale(ctx);
            return;
        }
    }
    paint(ctx, lines);
}

void RouteLayer::paint(MapPaintContext& ctx, const std::vector<MapPolyline>& lines) {
    paint(ctx, drawnLines({}, lines));
}

void RouteLayer::paint(MapPaintContext& ctx, const std::vector<DrawnLine>& lines) {
    if (lines.empty()) return;
    const geo::Viewport& viewport = ctx.viewport;
    const double scale = viewport.camera().scale;
    if (!linesValid_ || pathScale_ != scale) buildPaths(lines, scale);
    const geo::ViewSize size = viewport.size();
    QPainter& p = ctx.painter;

    // A layer spanning half the world or more would meet its own copy.
    if ((size.width + 2 * kMargin) * scale >= geo::kWorldSize / 2) {
        const geo::ViewPoint origin = viewport.toView(origin_);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(origin.x, origin.y);
        paintPieces(p, pieces_, QRectF(-origin.x, -origin.y, size.width, size.height));
        p.restore();
        return;
    }

    const qreal dpr = ctx.devicePixelRatio;
    const auto anchorIfFits = [&]() -> std::optional<geo::ViewPoint> {
        if (!layerValid_ || layerViewSize_ != QSizeF(size.width, size.height) || layerDpr_ != dpr) return std::nullopt;
        const geo::ViewPoint at = viewport.toView(layerAnchor_);
        if (layerCoversView(at)) return at;
        return std::nullopt;
    };
    auto fitting = anchorIfFits();
    if (!fitting && takeAhead(viewport, dpr)) fitting = anchorIfFits();
    // Too slow to stroke within a frame, or a set too large to stroke here at
    // all (how long its last layer took on a worker says little about this
    // thread): the pan goes on over the old layer, where it still reaches,
    // until the one for here is ready.
    const bool strokedElsewhere = strokeMs_ > frameBudgetMs_ || pathsFromWorker_;
    if (!fitting && layerValid_ && strokedElsewhere && layerViewSize_ == QSizeF(size.width, size.height) &&
        layerDpr_ == dpr) {
        if (!aheadServes(viewport, dpr)) {
            ahead_.reset();
            drawAhead(viewport, dpr);
        }
        const geo::ViewPoint at = viewport.toView(layerAnchor_);
        p.drawImage(QPointF(std::round(at.x * dpr) / dpr, std::round(at.y * dpr) / dpr), layer_);
        return;
    }
    if (!fitting) {
        ahead_.reset();  // drawn for a view the pan did not reach
        renderLayer(viewport, dpr);
        fitting = geo::ViewPoint{-kMargin, -kMargin};
    }
    const geo::ViewPoint anchor = *fitting;
    // Half the margin used up on a side: the next layer is drawn on a worker
    // around the view as it is now, so that crossing the margin is a copy too.
    const double room = std::min({-anchor.x, -anchor.y, anchor.x + 2 * kMargin, anchor.y + 2 * kMargin});
    if (room < kMargin / 2) drawAhead(viewport, dpr);
    // Whole device pixels: the copy stays sharp.
    p.drawImage(QPointF(std::round(anchor.x * dpr) / dpr, std::round(anchor.y * dpr) / dpr), layer_);
}

}  // namespace qv::design
