#pragma once
// A painted chart: the plot of a ChartSpec, kept as an image until its description,
// size or appearance changes, with the cursor's rule, dots and chip drawn
// over that image. A hover elsewhere, an animation behind it or a cursor
// move repaint only the overlay, never the series. The pointer over the
// plot writes the cursor, its own or one shared with other charts.

#include <QPixmap>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/charts/ChartLayout.h"
#include "app/charts/ChartPainter.h"
#include "app/charts/ChartSpec.h"
#include "app/charts/SeriesReduction.h"

namespace qv::design::charts {

class ChartCursor;

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    void setSpec(ChartSpec spec);
    const ChartSpec& spec() const { return spec_; }

    // Follows and writes this cursor from now on (nullptr: the chart's own).
    void shareCursor(ChartCursor* cursor);
    ChartCursor& cursor() const { return *cursor_; }
    // True while the pointer moves over this chart.
    bool dragging() const { return dragging_; }

    // The plot's geometry at the current size (tests, pages that draw beside it).
    const ChartLayout& layout();
    // What the cursor marks now; absent without a cursor or a point.
    std::optional<CursorMarks> cursorMarks();
    bool showsEmptyState();

    // Counts repaints of the kept plot image (tests).
    int plotPaintCount() const { return plotPaints_; }
    // Forgets the kept image, as a new appearance does (benchmarks).
    void dropPlotImage();
    // Forgets the kept image and the reduction, as new data does (benchmarks).
    void dropCaches();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<CursorMarks> ownerSnappedMarks(std::optional<double> time, const ChartLayout& geometry);
    struct ReductionKey {
        const SeriesData* data = nullptr;
        std::size_t size = 0;
        int columns = 0;
        Domain time;
        bool operator==(const ReductionKey&) const = default;
    };
    struct ImageKey {
        int appearance = -1;
        int scheme = -1;
        QSize size;
        qreal ratio = 0;
        bool operator==(const ImageKey&) const = default;
    };

    void invalidateLayout();
    const std::vector<ReducedSeries>& reducedSeries();
    const QPixmap& plotImage();
    QFont labelFont() const;
    void pointerAt(double x);
    void pointerGone();

    ChartSpec spec_;
    std::vector<bool> ordered_;  // per series: time-ordered, so the cursor search may halve
    ChartCursor* ownCursor_;
    ChartCursor* cursor_;
    QMetaObject::Connection cursorConnection_;
    bool dragging_ = false;

    std::optional<ChartLayout> layout_;
    std::vector<ReducedSeries> reduced_;
    std::vector<ReductionKey> reducedKeys_;
    QPixmap image_;
    ImageKey imageKey_;
    int plotPaints_ = 0;
};

}  // namespace qv::design::charts
