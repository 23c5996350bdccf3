#include "app/mapview/MapStyleToggle.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/design/MapColors.h"
#include "app/design/TypeRoles.h"
#include "app/mapview/MapSettings.h"

namespace qv::design {

namespace {
constexpr qreal kStyleToggleHeight = 26;
constexpr qreal kPadding = 10;
constexpr qreal kInset = 2;
constexpr int kStyleToggleFontPixels = design::type::kMapLabelPixels;
const char* const kTitles[2] = {"Map", "Satellite"};
const char* const kValues[2] = {"map", "satellite"};

QFont segmentFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(kStyleToggleFontPixels);
    font.setWeight(QFont::DemiBold);
    return font;
}
}  // namespace

MapStyleToggle::MapStyleToggle(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Map style"));
    connect(&MapSettings::shared(), &MapSettings::styleChanged, this, qOverload<>(&QWidget::update));
    connect(&MapSettings::shared(), &MapSettings::tilesChanged, this, &MapStyleToggle::refresh);
    refresh();
}

void MapStyleToggle::refresh() {
    setVisible(MapSettings::shared().offersSatellite());
    update();
}

QSize MapStyleToggle::sizeHint() const {
    const QFontMetricsF metrics(segmentFont(font()));
    const qreal width = metrics.horizontalAdvance(QString::fromLatin1(kTitles[0])) +
                        metrics.horizontalAdvance(QString::fromLatin1(kTitles[1])) + 4 * kPadding + 2 * kInset;
    return {int(std::ceil(width)), int(kStyleToggleHeight)};
}

QRectF MapStyleToggle::segmentRect(int index) const {
    const QFontMetricsF metrics(segmentFont(font()));
    const qreal first = metrics.horizontalAdvance(QString::fromLatin1(kTitles[0])) + 2 * kPadding;
    if (index == 0) return {kInset, kInset, first, kStyleToggleHeight - 2 * kInset};
    return {kInset + first, kInset, width() - 2 * kInset - first, kStyleToggleHeight - 2 * kInset};
}

void MapStyleToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const MapColors colors = MapColors::current();
    painter.setPen(QPen(colors.chipBorder, 1));
    painter.setBrush(colors.chipFill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kStyleToggleHeight / 2,
                            kStyleToggleHeight / 2);
    painter.setFont(segmentFont(font()));
    const int selected = MapSettings::shared().style() == QLatin1String("satellite") ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        const QRectF segment = segmentRect(i);
        if (i == selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.chipInk);
            painter.drawRoundedRect(segment, segment.height() / 2, segment.height() / 2);
        }
        painter.setPen(i == selected ? colors.chipFill : colors.chipInk);
        painter.drawText(segment, Qt::AlignCenter, QString::fromLatin1(kTitles[i]));
    }
}

void MapStyleToggle::mouseReleaseEvent(QMouseEvent* event) {
    for (int i = 0; i < 2; ++i)
        if (segmentRect(i).contains(event->position())) MapSettings::shared().setStyle(QString::fromLatin1(kValues[i]));
}

void MapStyleToggle::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left)
        MapSettings::shared().setStyle(QStringLiteral("map"));
    else if (event->key() == Qt::Key_Right)
        MapSettings::shared().setStyle(QStringLiteral("satellite"));
    else if (event->key() == Qt::Key_Space) {
        const bool satellite = MapSettings::shared().style() == QLatin1String("satellite");
        MapSettings::shared().setStyle(satellite ? QStringLiteral("map") : QStringLiteral("satellite"));
    } else
        QWidget::keyPressEvent(event);
}

}  // namespace qv::design
