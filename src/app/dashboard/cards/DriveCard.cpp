#include "app/dashboard/cards/DriveCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "app/dashboard/cards/DashCardHub.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Gauges.h"
#include "app/mapview/MapLinkButton.h"
#include "app/mapview/MapPicture.h"
#include "app/mapview/MapSlot.h"
#include "app/mapview/MapView.h"

namespace qv::app::pages {

namespace {

constexpr qreal kGaugeSize = 116;
constexpr int kGaugeGap = 18;
constexpr int kStatsGap = 10;
constexpr int kMapHeight = 170;
constexpr double kMapStillSeconds = 1.0;
constexpr double kMapSpan = 0.01;
constexpr int kFooterGap = 6;
constexpr qreal kMarkerOuter = 24.5;
constexpr qreal kMarkerInner = 19.5;
constexpr qreal kMarkerShadow = 3;
constexpr qreal kMarkerFrame = 22;
constexpr qreal kMarkerGlyph = 10;

geo::Coordinate coordinateOf(const std::pair<double, double>& position) { return {position.first, position.second}; }

// The marker over the still picture, centred on the car.
class MarkerDot : public QWidget {
public:
    explicit MarkerDot(QWidget* parent) : QWidget(parent) {
        const int side = int(kMarkerOuter + 2 * kMarkerShadow + 2);
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPointF centre = QRectF(rect()).center();
        paintCarMarker(
            painter, QRectF(centre.x() - kMarkerFrame / 2, centre.y() - kMarkerFrame / 2, kMarkerFrame, kMarkerFrame));
    }
};

// The stand-by picture of the region with the marker on it.
class StillMap : public QWidget {
public:
    StillMap(design::MapPicture* picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        picture_->setParent(this);
        dot_ = new MarkerDot(this);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        picture_->setGeometry(rect());
        dot_->move(rect().center() - QPoint(dot_->width() / 2, dot_->height() / 2));
        dot_->raise();
    }

private:
    design::MapPicture* picture_;
    MarkerDot* dot_;
};

}  // namespace

void paintCarMarker(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = rect.center();
    const qreal outer = kMarkerOuter / 2;
    QRadialGradient shadow(centre, outer + kMarkerShadow);
    shadow.setColorAt(outer / (outer + kMarkerShadow), design::pureBlack(84));
    shadow.setColorAt(1, design::pureBlack(0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(centre, outer + kMarkerShadow, outer + kMarkerShadow);
    painter.setBrush(design::pureWhite());
    painter.drawEllipse(centre, outer, outer);
    painter.setBrush(QColor(design::accent()));
    painter.drawEllipse(centre, kMarkerInner / 2, kMarkerInner / 2);
    const qreal glyph = design::Icons::sideForFontSize(kMarkerGlyph);
    design::Icons::paint(painter, QRectF(centre.x() - glyph / 2, centre.y() - glyph / 2, glyph, glyph),
                         QStringLiteral("car.fill"), design::pureWhite());
    painter.restore();
}

DriveCard::DriveCard(DashCardHub& hub, QWidget* parent) : DashCard(hub, "drive", parent) {
    auto* column = this->column();
    column->addWidget(new design::QVCardTitle(QStringLiteral("Drive & location"), std::nullopt, this));
    auto* speedRow = new QHBoxLayout;
    speedRow->setContentsMargins(0, 0, 0, 0);
    speedRow->setSpacing(kGaugeGap);
    gauge_ = new design::DialGauge(kGaugeSize, design::accent(), this);
    gauge_->setLabel(QStringLiteral("speed"));
    speedRow->addWidget(gauge_, 0, Qt::AlignVCenter);
    stats_ = new StatsView(Qt::Vertical, kStatsGap, this);
    speedRow->addWidget(stats_, 0, Qt::AlignVCenter);
    speedRow->addStretch(1);
    column->addLayout(speedRow);
    arrival_ = new RowsView(this);
    column->addWidget(arrival_);
    follow();
    refresh();
}

bool DriveCard::showsMap() const { return mapSection_ && !mapSection_->isHidden(); }

QString DriveCard::coordinatesText() const { return coordinates_ ? coordinates_->sourceText() : QString(); }

void DriveCard::buildMapSection() {
    mapSection_ = new QWidget(this);
    auto* section = new QVBoxLayout(mapSection_);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(kFooterGap);
    const geo::Coordinate at = coordinateOf(*content_.position);
    still_ = new design::MapPicture(at, {kMapSpan, kMapSpan});
    auto* still = new StillMap(still_, nullptr);
    slot_ = new design::MapSlot(
        kMapHeight, kMapStillSeconds,
        [this] {
            auto* view = new design::MapView();
            view->setShowsZoomButtons(true);
            placeOn(view);
            return view;
        },
        still, mapSection_);
    section->addWidget(slot_);
    caption_ = cardText(
        {}, design::type::kCaption, QFont::Medium, [] { return design::subtitleInk(); }, mapSection_);
    section->addWidget(caption_);
    column()->addWidget(mapSection_);
}

// Puts the live map and the still picture on the car's position now.
void DriveCard::placeMap() {
    if (!content_.position || !slot_) return;
    const geo::Coordinate at = coordinateOf(*content_.position);
    still_->setRegion(at, {kMapSpan, kMapSpan});
    if (auto* view = qobject_cast<design::MapView*>(slot_->map())) placeOn(view);
}

void DriveCard::placeOn(design::MapView* view) {
    if (!content_.position) return;
    const geo::Coordinate at = coordinateOf(*content_.position);
    design::MapMarker marker;
    marker.id = QStringLiteral("car");
    marker.at = at;
    marker.size = {kMarkerOuter + 2 * kMarkerShadow, kMarkerOuter + 2 * kMarkerShadow};
    marker.title = QString::fromStdString(content_.markerTitle);
    marker.paint = [](QPainter& painter, const QRectF& rect) { paintCarMarker(painter, rect); };
    view->setMarkers({marker});
    view->setRegion({at, {kMapSpan, kMapSpan}});
}

void DriveCard::refresh() {
    const auto car = hub_.selectedCar();
    const auto previous = content_.position;
    content_ = driveCard(hub_.latest(), car ? &*car : nullptr, hub_.units());
    gauge_->setValue(content_.gauge.value, 0, content_.gauge.maximum);
    gauge_->setUnit(QString::fromStdString(content_.gauge.unit));
    gauge_->setTone(design::accent());
    stats_->setStats(content_.stats);
    arrival_->setRows(content_.arrival);

    if (!content_.position) {
        if (mapSection_) mapSection_->hide();
        return;
    }
    if (!mapSection_) buildMapSection();
    mapSection_->show();
    caption_->setVisible(content_.caption.has_value());
    caption_->setSourceText(QString::fromStdString(content_.caption.value_or("")));
    if (content_.position != previous || !links_) {
        placeMap();
        // The links hold their place; the old ones go once nothing of this
        // pass (a queued show, a layout) can reach them any more.
        for (QWidget* old : {links_, static_cast<QWidget*>(coordinates_)}) {
            if (!old) continue;
            mapSection_->layout()->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
        const geo::Coordinate at = coordinateOf(*content_.position);
        const QString text = QString::fromStdString(content_.coordinates);
        links_ = new design::MapLinksRow(
            {new design::MapLinkButton(at, QStringLiteral("Take me to the car"), design::MapLinkButton::Kind::Nav),
             new design::MapLinkButton(at, QStringLiteral("Show on map"), design::MapLinkButton::Kind::Pin)},
            QString(), mapSection_);
        coordinates_ = cardText(
            text, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, mapSection_);
        coordinates_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        mapSection_->layout()->addWidget(links_);
        mapSection_->layout()->addWidget(coordinates_);
    }
}

}  // namespace qv::app::pages
