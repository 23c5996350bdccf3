#include "app/mapview/HistoryMapCanvas.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "app/design/Appearance.h"
#include "app/design/Fonts.h"
#include "app/design/MapColors.h"
#include "app/design/Palette.h"
#include "app/design/RouteColors.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/mapview/HistoryCanvasRules.h"
#include "app/mapview/MapStyleToggle.h"
#include "app/mapview/MapView.h"
#include "app/mapview/RouteColoring.h"
#include "core/geo/RouteFocus.h"

namespace qv::design {

namespace {
constexpr int kOverlayPadding = 10;
constexpr int kFocusAnimationMs = 600;
constexpr int kFitAnimationMs = 500;
constexpr qreal kFadedOpacity = 0.2;
constexpr qreal kFocusedWidth = 1.5;
constexpr qreal kPositionDot = 8;
constexpr qreal kEndDot = 13;
constexpr qreal kChipOffset = 22;
constexpr int kCardMaxWidth = 420;

StyledLabel* label(qreal size, QFont::Weight weight, std::function<Color()> color, QWidget* parent) {
    auto* l = new StyledLabel(
        {}, [=] { return TextStyle{themedFont(FontDesign::Default, size, weight)}; }, std::move(color), parent);
    l->setTextFormat(Qt::PlainText);  // places come from the server
    return l;
}

constexpr geo::EdgeInsets kFitPadding{28, 28, 28, 28};
constexpr double kFitMinimumMeters = 800;

// A coloured dot with a white ring and a label chip above or below it.
MapMarker endMarker(const QString& id, const HistoryCoordinate& at, QColor fill, const QString& text, bool above) {
    QFont font = systemFont(type::kCaption, QFont::DemiBold);
    const qreal chipWidth = std::min<qreal>(200, QFontMetricsF(font).horizontalAdvance(text) + 14);
    const qreal height = 2 * (kChipOffset + 10) + kEndDot;
    MapMarker marker;
    marker.id = id;
    marker.at = {at.latitude, at.longitude};
    marker.size = {std::max(chipWidth, kEndDot), height};
    marker.anchor = {0.5, 0.5};
    marker.title = text;
    marker.interactive = false;
    marker.paint = [fill, text, above, font, chipWidth](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = r.center();
        p.setPen(Qt::NoPen);
        p.setBrush(pureBlack(64));
        p.drawEllipse(c + QPointF(0, 0.5), kEndDot / 2 + 0.5, kEndDot / 2 + 0.5);
        p.setBrush(fill);
        p.setPen(QPen(pureWhite(), 2.5));
        p.drawEllipse(c, kEndDot / 2 - 1.25, kEndDot / 2 - 1.25);
        const QFontMetricsF metrics(font);
        const QRectF chip(c.x() - chipWidth / 2,
                          c.y() + (above ? -kChipOffset : kChipOffset) - (metrics.height() + 6) / 2, chipWidth,
                          metrics.height() + 6);
        p.setPen(Qt::NoPen);
        QColor white = pureWhite();
        white.setAlphaF(0.95);
        p.setBrush(pureBlack(50));
        p.drawRoundedRect(chip.translated(0, 1), chip.height() / 2, chip.height() / 2);
        p.setBrush(white);
        p.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
        p.setPen(mapChipInk());
        p.setFont(font);
        p.drawText(chip, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, chip.width() - 14));
        p.restore();
    };
    return marker;
}

}  // namespace

// The card of the focused drive: title, summary, stepping and "Details".
class FocusCard : public QWidget {
public:
    explicit FocusCard(HistoryMapCanvas* canvas) : QWidget(canvas) {
        setObjectName(QStringLiteral("period-focus-card"));
        setMaximumWidth(kCardMaxWidth);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 8, 10, 8);
        column->setSpacing(4);
        auto* titleRow = new QHBoxLayout;
        title = label(
            type::kRowTitle, QFont::DemiBold, [] { return titleInk(); }, this);
        title->setObjectName(QStringLiteral("period-focus-title"));
        titleRow->addWidget(title, 1);
        close = new QVBtn(
            QStringLiteral("\u00d7"), QVBtnKind::ghost, [canvas] { canvas->focusDrive(std::nullopt); }, this);
        close->setSmall(true);
        close->setAccessibleName(QStringLiteral("Show all routes"));
        close->setObjectName(QStringLiteral("period-focus-clear"));
        titleRow->addWidget(close);
        column->addLayout(titleRow);
        summary = label(
            type::kFootnote, QFont::Normal, [] { return idleGrey(); }, this);
        summary->setWordWrap(true);
        summary->setObjectName(QStringLiteral("period-focus-summary"));
        column->addWidget(summary);
        auto* steps = new QHBoxLayout;
        steps->setSpacing(4);
        previous = new QVBtn(QStringLiteral("\u2039"), QVBtnKind::plain, {}, this);
        previous->setSmall(true);
        previous->setAccessibleName(QStringLiteral("Newer drive"));
        previous->setObjectName(QStringLiteral("period-focus-prev"));
        position = label(
            type::kCallout, QFont::Normal, [] { return subtitleInk(); }, this);
        position->setMinimumWidth(44);
        position->setAlignment(Qt::AlignCenter);
        next = new QVBtn(QStringLiteral("\u203a"), QVBtnKind::plain, {}, this);
        next->setSmall(true);
        next->setAccessibleName(QStringLiteral("Older drive"));
        next->setObjectName(QStringLiteral("period-focus-next"));
        details = new QVBtn(QStringLiteral("Details"), QVBtnKind::ghost, {}, this);
        details->setSmall(true);
        details->setObjectName(QStringLiteral("period-focus-details"));
        steps->addWidget(previous);
        steps->addWidget(position);
        steps->addWidget(next);
        steps->addStretch(1);
        steps->addWidget(details);
        column->addLayout(steps);
    }

    StyledLabel* title;
    StyledLabel* summary;
    StyledLabel* position;
    QVBtn* close;
    QVBtn* previous;
    QVBtn* next;
    QVBtn* details;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(cardFill()));
        p.setPen(QPen(QColor(hairline()), 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

HistoryMapCanvas::HistoryMapCanvas(QWidget* parent, MapViewFactory factory) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.historyMap"));
    map_ = factory();
    map_->setParent(this);
    map_->setShowsZoomButtons(false);
    // A period's routes are many: the card shows its map and then the routes,
    // rather than holding the window while they are stroked.
    map_->setLinesOnWorker(true);
    map_->setAccessibleName(QStringLiteral("Map of recorded drives in the selected period"));

    top_ = new QWidget(this);
    auto* topRow = new QHBoxLayout(top_);
    topRow->setContentsMargins(kOverlayPadding, kOverlayPadding, kOverlayPadding, kOverlayPadding);
    auto* fit = new QVBtn(
        QStringLiteral("Fit routes"), QVBtnKind::primary, [this] { fitRoutes(); }, top_);
    fit->setSmall(true);
    fit->setObjectName(QStringLiteral("period-fit"));
    topRow->addWidget(fit);
    topRow->addWidget(new MapStyleToggle(top_));

    bottom_ = new QWidget(this);
    auto* bottomColumn = new QVBoxLayout(bottom_);
    bottomColumn->setContentsMargins(kOverlayPadding, kOverlayPadding, kOverlayPadding, kOverlayPadding);
    bottomColumn->setSpacing(8);
    card_ = new FocusCard(this);
    card_->setParent(bottom_);
    bottomColumn->addWidget(card_, 0, Qt::AlignLeft);
    choose_ = new QVBtn(
        QStringLiteral("Choose a drive"), QVBtnKind::primary,
        [this] { emit choicesRequested(routedDrives(drives_, routeIds())); }, bottom_);
    choose_->setSmall(true);
    choose_->setObjectName(QStringLiteral("period-choose"));
    bottomColumn->addWidget(choose_, 0, Qt::AlignLeft);
    legend_ = new RouteLegend(metric_, false, false, bottom_);
    bottomColumn->addWidget(legend_, 0, Qt::AlignLeft);

    connect(map_, &MapView::mapClicked, this, [this](const geo::Coordinate&, const QPointF& point) { clickAt(point); });
    connect(card_->details, &QAbstractButton::clicked, this, [this] {
        if (const Drive* drive = focusedDrive()) emit detailsRequested(*drive);
    });
    redraw();
}

QWidget* HistoryMapCanvas::focusCard() const { return card_->isHidden() ? nullptr : card_; }
QString HistoryMapCanvas::focusTitle() const { return card_->title->sourceText(); }
QString HistoryMapCanvas::focusSummary() const { return card_->summary->sourceText(); }

void HistoryMapCanvas::setRoutes(std::vector<SharedHistoryRoute> routes, std::vector<SharedRouteRuns> runs) {
    if (takeRoutes(std::move(routes), std::move(runs))) redraw();
}

void HistoryMapCanvas::setDrives(std::vector<Drive> drives) {
    if (drives == drives_) return;
    drives_ = std::move(drives);
    redraw();
}

void HistoryMapCanvas::setPeriod(std::vector<Drive> drives, std::vector<SharedHistoryRoute> routes,
                                 std::vector<SharedRouteRuns> runs) {
    bool changed = drives != drives_;
    if (changed) drives_ = std::move(drives);
    changed = takeRoutes(std::move(routes), std::move(runs)) || changed;
    if (changed) redraw();
}

// True when the routes changed. The camera follows them: onto the focused
// route while it stays, else onto all of them.
bool HistoryMapCanvas::takeRoutes(std::vector<SharedHistoryRoute> routes, std::vector<SharedRouteRuns> runs) {
    runs.resize(routes.size());
    if (routes == routes_) return false;  // the same routes, shared
    const bool sameIds =
        std::equal(routes_.begin(), routes_.end(), routes.begin(), routes.end(),
                   [](const SharedHistoryRoute& a, const SharedHistoryRoute& b) { return a->id == b->id; });
    // Lines stay only for the very routes they were made from.
    std::unordered_map<std::int64_t, const HistoryRoute*> before;
    for (const auto& route : routes_) before.emplace(route->id, route.get());
    std::unordered_map<std::int64_t, SharedLines> kept;
    for (const auto& route : routes) {
        const auto found = lines_.find(route->id);
        const auto was = before.find(route->id);
        if (found != lines_.end() && was != before.end() && was->second == route.get()) kept.insert(std::move(*found));
    }
    lines_ = std::move(kept);
    routes_ = std::move(routes);
    runs_ = std::move(runs);
    if (!sameIds) {
        if (focusId_ && std::any_of(routes_.begin(), routes_.end(),
                                    [this](const SharedHistoryRoute& route) { return route->id == *focusId_; })) {
            fitFocused(0);
        } else {
            focusId_.reset();
            if (!map_->userMovedCamera()) fitAll(0, false);
        }
    }
    return true;
}

void HistoryMapCanvas::setMetric(geo::RouteMetric metric) {
    if (metric == metric_) return;
    metric_ = metric;
    redraw();
}

void HistoryMapCanvas::setUnits(const fields::UnitPreferences& units) {
    if (units == units_) return;
    units_ = units;
    redraw();
}

void HistoryMapCanvas::setPackKwh(std::optional<double> measured, std::optional<double> original) {
    if (measured == measuredKwh_ && original == originalKwh_) return;
    measuredKwh_ = measured;
    originalKwh_ = original;
    redraw();
}

const HistoryRouteRuns& HistoryMapCanvas::runsAt(std::size_t index) {
    SharedRouteRuns& runs = runs_[index];
    if (!runs || runs->metric != metric_ || runs->id != routes_[index]->id)
        runs = std::make_shared<const HistoryRouteRuns>(buildHistoryRouteRuns(*routes_[index], metric_));
    return *runs;
}

std::vector<std::int64_t> HistoryMapCanvas::routeIds() const {
    std::vector<std::int64_t> ids;
    ids.reserve(routes_.size());
    for (const auto& route : routes_) ids.push_back(route->id);
    return ids;
}

// `linesInk_` is the ink in force (see `redraw`).
const HistoryMapCanvas::SharedLines& HistoryMapCanvas::plainLines(std::size_t index) {
    const HistoryRoute& route = *routes_[index];
    auto found = lines_.find(route.id);
    if (found != lines_.end()) return found->second;
    // Coloured on the worker with the colours in force: drawn as they are.
    if (const auto& made = index < runs_.size() ? runs_[index] : nullptr;
        made && made->id == route.id && made->lines && made->ink == linesInk_)
        return lines_.emplace(route.id, made->lines).first->second;
    return lines_
        .emplace(route.id,
                 std::make_shared<const std::vector<MapPolyline>>(historyRouteLines(runsAt(index), *linesInk_)))
        .first->second;
}

const Drive* HistoryMapCanvas::focusedDrive() const {
    if (!focusId_) return nullptr;
    for (const auto& drive : drives_)
        if (drive.id == *focusId_) return &drive;
    return nullptr;
}

void HistoryMapCanvas::focusDrive(std::optional<std::int64_t> driveId, bool animate) {
    focusId_ = driveId;
    redraw();
    if (!driveId)
        fitAll(animate ? kFocusAnimationMs : 0);
    else
        fitFocused(animate ? kFocusAnimationMs : 0);
}

void HistoryMapCanvas::fitRoutes() {
    if (focusId_)
        fitFocused(kFitAnimationMs);
    else
        fitAll(kFitAnimationMs);
}

void HistoryMapCanvas::fitAll(int animationMs, bool afresh) {
    std::vector<geo::Coordinate> corners;
    corners.reserve(2 * routes_.size());
    for (std::size_t i = 0; i < routes_.size(); ++i) {
        const auto& extent = runsAt(i).extent;
        corners.insert(corners.end(), extent.begin(), extent.end());
    }
    map_->holdCoordinates(corners, kFitPadding, kFitMinimumMeters, animationMs, afresh);
}

void HistoryMapCanvas::fitFocused(int animationMs) {
    if (!focusId_) return;
    for (const auto& route : routes_) {
        if (route->id != *focusId_) continue;
        std::vector<geo::Coordinate> positions;
        for (const auto& segment : route->segments)
            for (const auto& c : segment) positions.push_back({c.latitude, c.longitude});
        const geo::ViewSize size{double(map_->width()), double(map_->height())};
        if (const auto camera = geo::focusCamera(positions, size, top_->height(), bottom_->height()))
            map_->setCamera(*camera, animationMs);
        return;
    }
}

void HistoryMapCanvas::clickAt(const QPointF& point) {
    const geo::Viewport viewport = map_->viewport();
    std::vector<geo::ViewRoute> routes;
    routes.reserve(routes_.size());
    for (const auto& route : routes_) {
        geo::ViewRoute view{route->id, {}};
        for (const auto& segment : route->segments) {
            std::vector<geo::Coordinate> coordinates;
            for (const auto& c : segment) coordinates.push_back({c.latitude, c.longitude});
            view.segments.push_back(geo::projectPath(viewport, coordinates));
        }
        routes.push_back(std::move(view));
    }
    const auto chosen = hitDrives(drives_, geo::hitRoutes(routes, {point.x(), point.y()}));
    if (chosen.size() == 1)
        focusDrive(chosen.front().id);
    else if (chosen.size() > 1)
        emit choicesRequested(chosen);
}

void HistoryMapCanvas::redraw() {
    MapOverlays overlays;
    const HistoryRoute* focused = nullptr;
    auto addSegment = [&](const std::vector<HistoryCoordinate>& segment, const QString& id, qreal width,
                          qreal opacity) {
        if (segment.size() == 1) {
            const auto& c = segment.front();
            MapMarker dot;
            dot.id = id;
            dot.at = {c.latitude, c.longitude};
            dot.size = {kPositionDot * width, kPositionDot * width};
            QColor fill = bandColor(metric_, geo::band(metric_, metric_ == geo::RouteMetric::wh ? c.whPerKm : c.value));
            fill.setAlphaF(opacity);
            dot.fill = fill;
            dot.ringWidth = 0;
            dot.shadowOpacity = 0;
            dot.title = QStringLiteral("Recorded position");
            dot.interactive = false;
            overlays.markers.push_back(std::move(dot));
            return;
        }
        auto lines =
            consumptionPolylines(buildConsumptionRuns(historyTrail(segment), metric_), metric_, opacity, width, id);
        for (auto& line : lines) overlays.polylines.push_back(std::move(line));
    };
    // The band colours of the appearance in force: another appearance or
    // metric makes every route's lines again.
    if (auto ink = RouteInk::current(metric_); linesInk_ != ink) {
        lines_.clear();
        linesInk_ = std::move(ink);
    }
    overlays.lineGroups.reserve(routes_.size());
    for (std::size_t i = 0; i < routes_.size(); ++i) {
        const HistoryRoute& route = *routes_[i];
        if (focusId_ && route.id == *focusId_) {
            focused = &route;
            continue;
        }
        overlays.lineGroups.push_back({plainLines(i), focusId_ ? kFadedOpacity : 1.0});
        // A lone position is a dot.
        for (std::size_t s = 0; s < route.segments.size(); ++s)
            if (route.segments[s].size() == 1)
                addSegment(route.segments[s], QStringLiteral("r%1s%2:").arg(route.id).arg(s), 1.0,
                           focusId_ ? kFadedOpacity : 1.0);
    }
    const Drive* drive = focusedDrive();
    if (focused) {
        for (std::size_t s = 0; s < focused->segments.size(); ++s)
            addSegment(focused->segments[s], QStringLiteral("f%1:").arg(s), kFocusedWidth, 1.0);
        const auto colors = MapColors::current();
        if (!focused->segments.empty() && !focused->segments.front().empty())
            overlays.markers.push_back(endMarker(
                QStringLiteral("from"), focused->segments.front().front(), colors.start,
                QStringLiteral("From \u00b7 ") + QString::fromStdString(drive ? startName(*drive) : "Start"), true));
        if (!focused->segments.empty() && !focused->segments.back().empty())
            overlays.markers.push_back(endMarker(
                QStringLiteral("to"), focused->segments.back().back(), colors.end,
                QStringLiteral("To \u00b7 ") + QString::fromStdString(drive ? endName(*drive) : "Finish"), false));
    }
    map_->setOverlays(std::move(overlays));

    card_->setVisible(drive != nullptr);
    choose_->setVisible(drive == nullptr);
    if (drive) {
        QString title = QString::fromStdString(startName(*drive) + " \u2192 " + endName(*drive));
        if (drive->distance)
            title += QStringLiteral(" (%1)").arg(QString::fromStdString(distanceText(drive->distance, units_)));
        card_->title->setSourceText(title);
        card_->summary->setSourceText(QString::fromStdString(
            focusSummaryText(*drive, units_, estimatedEnergyUsed(*drive, measuredKwh_, originalKwh_))));
        const auto steps = focusSteps(routedDrives(drives_, routeIds()), drive->id);
        card_->position->setSourceText(QStringLiteral("%1 of %2").arg(steps.position).arg(steps.count));
        card_->previous->setEnabled(steps.newer.has_value());
        card_->next->setEnabled(steps.older.has_value());
        card_->previous->disconnect(this);
        card_->next->disconnect(this);
        if (steps.newer)
            connect(card_->previous, &QAbstractButton::clicked, this, [this, id = *steps.newer] { focusDrive(id); });
        if (steps.older)
            connect(card_->next, &QAbstractButton::clicked, this, [this, id = *steps.older] { focusDrive(id); });
    }
    legend_->setMetric(metric_, units_.distance == "km", units_.temperature == "F");
    layoutOverlays();
}

void HistoryMapCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutOverlays();
}

void HistoryMapCanvas::layoutOverlays() {
    map_->setGeometry(rect());
    top_->adjustSize();
    top_->move(width() - top_->width(), 0);
    // The card takes the width it may have, so that its summary wraps
    // inside it; the overlay is as tall as that width needs.
    // (Without a card the overlay keeps to its buttons, leaving the map free for clicks.)
    const int bottomWidth = card_->isHidden() ? std::min(width(), bottom_->sizeHint().width())
                                              : std::min(width(), kCardMaxWidth + 2 * kOverlayPadding);
    if (!card_->isHidden()) card_->setFixedWidth(std::max(0, bottomWidth - 2 * kOverlayPadding));
    const int bottomHeight = bottom_->layout()->hasHeightForWidth() ? bottom_->layout()->heightForWidth(bottomWidth)
                                                                    : bottom_->sizeHint().height();
    bottom_->setGeometry(0, height() - bottomHeight, bottomWidth, bottomHeight);
    top_->raise();
    bottom_->raise();
}

}  // namespace qv::design
