#include "app/mapview/RouteDrawing.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/MapColors.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/mapview/ConsumptionColours.h"
#include "app/mapview/MapLinkButton.h"

namespace qv::design {

namespace {

constexpr int kRouteSpacing = 8;
constexpr int kRouteSwatch = 8;
constexpr int kRouteLegendGap = 12;

StyledLabel* routeFootnote(const QString& text, QWidget* parent) {
    auto* label = new StyledLabel(
        text, [] { return TextStyle{themedFont(FontDesign::Default, type::kFootnote, QFont::Normal)}; },
        [] { return idleGrey(); }, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// One colour swatch of the legend.
class Swatch : public QWidget {
public:
    Swatch(QColor colour, QWidget* parent) : QWidget(parent), colour_(std::move(colour)) {
        setFixedSize(kRouteSwatch, kRouteSwatch);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_);
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }

private:
    QColor colour_;
};

QWidget* makeLegend() {
    auto* legend = new QWidget;
    legend->setObjectName(QStringLiteral("qv.route.legend"));
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const ConsumptionBand& band : consumptionBands()) {
        row->addWidget(new Swatch(band.colour, legend));
        row->addWidget(routeFootnote(band.label, legend));
        row->addSpacing(kRouteLegendGap);
    }
    row->addStretch(1);
    return legend;
}

bool hasReadings(const std::vector<RouteRun>& runs) {
    for (const RouteRun& run : runs)
        for (const auto& reading : run.whPerKm)
            if (reading) return true;
    return false;
}

}  // namespace

RouteDrawingView::RouteDrawingView(std::optional<geo::Coordinate> start, std::optional<geo::Coordinate> end,
                                   const QString& emptyText, int height, QWidget* parent, MapViewFactory factory)
    : QWidget(parent), start_(start), end_(end), height_(height), factory_(std::move(factory)) {
    setObjectName(QStringLiteral("qv.route.drawing"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kRouteSpacing);
    empty_ = routeFootnote(emptyText, this);
    empty_->setObjectName(QStringLiteral("qv.route.empty"));
    empty_->hide();
    column_->addWidget(empty_);
    showMap({}, false);
    links_ = new QHBoxLayout;
    if (end_) {
        auto* navigate =
            new MapLinkButton(*end_, QStringLiteral("Navigate to the end"), MapLinkButton::Kind::Nav, this);
        navigate->setToolTip(QStringLiteral("Navigate to where it ended"));
        links_->addWidget(navigate);
    }
    links_->addStretch(1);
    column_->addLayout(links_);
}

void RouteDrawingView::addAction(QWidget* action) {
    links_->insertWidget(links_->count() - 1 - (end_ ? 1 : 0), action);
}

void RouteDrawingView::setFailed() {
    loaded_ = true;
    showMap({}, true);
    empty_->hide();
}

void RouteDrawingView::setLoading() {
    loaded_ = false;
    showMap({}, false);
}

void RouteDrawingView::showMap(const RouteDrawing& drawing, bool ready) {
    delete map_;
    map_ = nullptr;
    legend_ = nullptr;
    if (ready && drawing.route.empty() && !start_ && !end_) {
        empty_->show();
        return;
    }
    empty_->hide();
    map_ = new RouteMap(drawing.route, runLines(drawing.runs, MapColors::currentlyDark()), start_, end_, height_, ready,
                        this, factory_);
    if (hasReadings(drawing.runs)) {
        legend_ = makeLegend();
        map_->setLegend(legend_);
    }
    column_->insertWidget(1, map_);
}

void RouteDrawingView::setDrawing(const RouteDrawing& drawing) {
    loaded_ = true;
    showMap(drawing, true);
}

QString RouteDrawingView::statusText() const { return empty_->isHidden() ? QString() : empty_->sourceText(); }

std::vector<MapPolyline> RouteDrawingView::runLines(const std::vector<RouteRun>& runs, bool dark) {
    std::vector<MapPolyline> lines;
    const auto colours = MapColors::forScheme(dark);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const RouteRun& run = runs[r];
        MapPolyline line;
        line.id = QStringLiteral("run%1").arg(r);
        line.points = run.points;
        line.colors.clear();
        for (std::size_t i = 1; i < run.whPerKm.size(); ++i) line.colors.push_back(consumptionColour(run.whPerKm[i]));
        line.casing = colours.ring;
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace qv::design
