#include "app/charts/ChartView.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "app/charts/ChartCursor.h"
#include "app/charts/CrosshairCatcher.h"
#include "app/charts/NearestPoint.h"
#include "app/design/Appearance.h"
#include "app/design/Fonts.h"
#include "app/design/TypeRoles.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::design::charts {
namespace {

constexpr int kDefaultHeight = 120;
constexpr int kDefaultWidth = 320;

QString defaultChip(const ScrubSpec& scrub, double value, double time) {
    if (scrub.chipText) return scrub.chipText(value, time);
    const QString number =
        scrub.format ? scrub.format(value) : QString::fromStdString(qv::formatNumber(value, std::nullopt));
    return number + QStringLiteral("  \u00b7  ") + QString::fromStdString(qv::formatDateTime(time * 1000));
}

}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent), ownCursor_(new ChartCursor(this)), cursor_(ownCursor_) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    cursorConnection_ = connect(cursor_, &ChartCursor::changed, this, qOverload<>(&QWidget::update));
}

void ChartView::setSpec(ChartSpec spec) {
    spec_ = std::move(spec);
    ordered_.clear();
    for (const ChartSeries& series : spec_.series) ordered_.push_back(series.data && series.data->timeOrdered());
    reduced_.clear();
    reducedKeys_.clear();
    invalidateLayout();
}

void ChartView::shareCursor(ChartCursor* cursor) {
    disconnect(cursorConnection_);
    cursor_ = cursor ? cursor : ownCursor_;
    cursorConnection_ = connect(cursor_, &ChartCursor::changed, this, qOverload<>(&QWidget::update));
    update();
}

void ChartView::dropPlotImage() {
    image_ = QPixmap();
    update();
}

void ChartView::dropCaches() {
    reduced_.clear();
    reducedKeys_.clear();
    invalidateLayout();
}

void ChartView::invalidateLayout() {
    layout_.reset();
    image_ = QPixmap();
    imageKey_ = {};
    update();
}

QFont ChartView::labelFont() const { return themedFont(FontDesign::Default, type::kEyebrow, QFont::Normal); }

const ChartLayout& ChartView::layout() {
    if (!layout_) layout_ = layoutChart(spec_, QRectF(rect()), QFontMetricsF(labelFont()));
    return *layout_;
}

bool ChartView::showsEmptyState() { return layout().empty; }

const std::vector<ReducedSeries>& ChartView::reducedSeries() {
    const ChartLayout& geometry = layout();
    const int columns = std::max(1, static_cast<int>(std::ceil(geometry.plot.width())));
    reduced_.resize(spec_.series.size());
    reducedKeys_.resize(spec_.series.size());
    for (std::size_t i = 0; i < spec_.series.size(); ++i) {
        const SeriesData* data = spec_.series[i].data.get();
        const ReductionKey key{data, data ? data->size() : 0, columns, geometry.time};
        if (reducedKeys_[i] == key && data) continue;
        reduced_[i] = data ? reduceSeries(*data, geometry.time, columns) : ReducedSeries{};
        reducedKeys_[i] = key;
    }
    return reduced_;
}

const QPixmap& ChartView::plotImage() {
    const qreal ratio = devicePixelRatioF();
    const ImageKey key{static_cast<int>(currentAppearance()), static_cast<int>(currentScheme()), size(), ratio};
    if (!image_.isNull() && key == imageKey_) return image_;
    image_ = QPixmap(size() * ratio);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    QPainter painter(&image_);
    const ChartLayout& geometry = layout();
    if (geometry.empty) {
        paintEmptyState(painter, QRectF(rect()), spec_.emptyText);
    } else {
        paintPlot({painter, spec_, geometry, labelFont()}, reducedSeries());
    }
    imageKey_ = key;
    ++plotPaints_;
    return image_;
}

std::optional<CursorMarks> ChartView::cursorMarks() {
    const ScrubSpec& scrub = spec_.scrub;
    const auto date = cursor_->date();
    if (!scrub.enabled || !date || (!scrub.linked && !dragging_)) return std::nullopt;
    const ChartLayout& geometry = layout();
    if (geometry.empty) return std::nullopt;
    if (scrub.snapTime) return ownerSnappedMarks(scrub.snapTime(*date), geometry);
    CursorMarks marks;
    bool placed = !scrub.snap;
    marks.x = geometry.x.toPixel(*date);
    for (std::size_t s = 0; s < spec_.series.size(); ++s) {
        const ChartSeries& series = spec_.series[s];
        if (!series.style.scrubbed || !series.data) continue;
        const auto index = nearestIndex(*series.data, *date, ordered_[s]);
        if (!index) continue;
        const double t = series.data->t[*index], v = series.data->v[*index];
        if (!placed) {
            marks.x = geometry.x.toPixel(t);
            placed = true;
            if (scrub.chip) marks.chip = defaultChip(scrub, v, t);
        }
        if (scrub.dots)
            marks.dots.push_back({QPointF(geometry.x.toPixel(t), geometry.y.toPixel(v)), series.style.color});
    }
    if (!placed) return std::nullopt;
    if (!scrub.snap && scrub.chip)
        marks.chip =
            scrub.chipText ? scrub.chipText(NAN, *date) : QString::fromStdString(qv::formatDateTime(*date * 1000));
    return marks;
}

std::optional<CursorMarks> ChartView::ownerSnappedMarks(std::optional<double> time, const ChartLayout& geometry) {
    if (!time) return std::nullopt;
    const ScrubSpec& scrub = spec_.scrub;
    CursorMarks marks;
    marks.x = geometry.x.toPixel(*time);
    double firstValue = NAN;
    for (std::size_t s = 0; s < spec_.series.size(); ++s) {
        const ChartSeries& series = spec_.series[s];
        if (!series.style.scrubbed || !series.data) continue;
        const auto index = nearestIndex(*series.data, *time, ordered_[s]);
        if (!index || series.data->t[*index] != *time) continue;  // this series has no point there
        const double v = series.data->v[*index];
        if (std::isnan(firstValue)) firstValue = v;
        if (scrub.dots) marks.dots.push_back({QPointF(marks.x, geometry.y.toPixel(v)), series.style.color});
    }
    if (scrub.chip) marks.chip = defaultChip(scrub, firstValue, *time);
    return marks;
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, plotImage());
    if (const auto marks = cursorMarks()) paintCursor({painter, spec_, layout(), labelFont()}, *marks);
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    invalidateLayout();
}

void ChartView::pointerAt(double x) {
    const ChartLayout& geometry = layout();
    if (!spec_.scrub.enabled) return;
    const std::optional<QRectF> plot = geometry.empty ? std::nullopt : std::optional<QRectF>(geometry.plot);
    const bool wasDragging = dragging_;
    CrosshairCatcher(*cursor_, &dragging_).move(x, plot, geometry.x);
    if (dragging_ != wasDragging) update();
}

void ChartView::pointerGone() {
    if (!spec_.scrub.enabled) return;
    CrosshairCatcher(*cursor_, &dragging_).end();
    update();
}

void ChartView::mouseMoveEvent(QMouseEvent* event) { pointerAt(event->position().x()); }
void ChartView::mousePressEvent(QMouseEvent* event) { pointerAt(event->position().x()); }
void ChartView::mouseReleaseEvent(QMouseEvent*) { pointerGone(); }
void ChartView::leaveEvent(QEvent*) { pointerGone(); }

QSize ChartView::sizeHint() const { return {kDefaultWidth, kDefaultHeight}; }

}  // namespace qv::design::charts
