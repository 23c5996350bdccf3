#include "app/driving/ClusterPanel.h"

#include <QPainter>
#include <QPainterPath>

#include "app/design/HudStyle.h"

namespace qv::app::pages {
namespace {

namespace hud = design::hud;

constexpr int kColumnGap = 10;
constexpr int kRowGap = 8;
constexpr int kPadX = 10;
constexpr int kPadY = 6;
constexpr int kRadius = 10;
constexpr int kChipPadX = 6;
constexpr int kChipGap = 4;
// Values shrink together until the longest fits its cell, down to this
// share of their size; only past that is a value cut.
constexpr double kMinValueScale = 0.5;
constexpr double kPanelDetailGap = 8;
constexpr double kPanelLeastValueRoom = 24;

QColor toneColour(PanelTone tone) {
    switch (tone) {
        case PanelTone::plain:
            return hud::ink();
        case PanelTone::dim:
            return hud::ink(0.6);
        case PanelTone::drive:
            return hud::driveColor();
        case PanelTone::regen:
            return hud::regenColor();
        case PanelTone::alarm:
            return hud::alarm();
    }
    return hud::ink();
}

struct CellPaint {
    QPainter& painter;
    double valueSize;
    QFont valueFont;
    QFont captionFont;
    QFont detailFont;
    QFont chipFont;
    QStringList& painted;
};

// The width a cell's value may take beside its detail.
double panelValueRoom(const PanelItem& item, double innerWidth, const QFont& detailFont) {
    double room = innerWidth;
    if (item.detail)
        room -= QFontMetricsF(detailFont).horizontalAdvance(QString::fromStdString(*item.detail)) + kPanelDetailGap;
    return std::max(room, kPanelLeastValueRoom);
}

// The share of `scale` at which every shown value, drawn in the value font
// of that size, fits its cell; 1 when all do.
double panelShortfall(const std::vector<std::vector<PanelItem>>& rows, double panelWidth, double valueSize,
                      const QFont& detailFont) {
    const QFontMetricsF metrics(hud::panelValue(valueSize));
    const double columnWidth = (panelWidth - kColumnGap) / 2.0;
    double share = 1;
    for (const auto& row : rows)
        for (const auto& item : row) {
            const double inner = (item.wide ? panelWidth : columnWidth) - 2 * kPadX;
            const double natural = metrics.horizontalAdvance(QString::fromStdString(item.value));
            if (natural > 0) share = std::min(share, panelValueRoom(item, inner, detailFont) / natural);
        }
    return share;
}

// The share of the value size at which every shown value fits its cell. A
// font takes whole sizes, so a scaled value can come out wider than its
// share: the scale is checked in the font it gives and shrunk again.
double panelFittingScale(const std::vector<std::vector<PanelItem>>& rows, double panelWidth, double valueSize,
                         const QFont& detailFont) {
    constexpr int kChecks = 4;
    double scale = 1;
    for (int i = 0; i < kChecks && scale > kMinValueScale; ++i) {
        const double share = panelShortfall(rows, panelWidth, valueSize * scale, detailFont);
        if (share >= 1) break;
        scale = std::max(scale * share * (i == 0 ? 1.0 : 0.98), kMinValueScale);
    }
    return scale;
}

void paintCell(CellPaint& p, const PanelItem& item, const QRectF& box) {
    QPainterPath shape;
    shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.painter.fillPath(shape, QColor(hud::panelFill()));
    const QColor border = hud::tileBorder();
    if (border.alpha()) p.painter.strokePath(shape, QPen(border, 1));
    const QRectF inner = box.adjusted(kPadX, kPadY, -kPadX, -kPadY);

    p.painter.setFont(p.captionFont);
    p.painter.setPen(hud::ink(0.55));
    const QFontMetricsF captionMetrics(p.captionFont);
    p.painter.drawText(
        inner, Qt::AlignLeft | Qt::AlignTop,
        captionMetrics.elidedText(QString::fromStdString(item.caption).toUpper(), Qt::ElideRight, inner.width()));

    const QFontMetricsF valueMetrics(p.valueFont);
    const QRectF valueBox(inner.left(), inner.top() + captionMetrics.height() + 2, inner.width(),
                          valueMetrics.height());
    double x = valueBox.left();
    const double room = panelValueRoom(item, inner.width(), p.detailFont);
    const QString detail = item.detail ? QString::fromStdString(*item.detail) : QString();
    const QFontMetricsF fitted(p.valueFont);
    const QString value = fitted.elidedText(QString::fromStdString(item.value), Qt::ElideRight, room);
    p.painted << value;
    p.painter.setFont(p.valueFont);
    p.painter.setPen(toneColour(item.tone));
    p.painter.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter, value);
    x += fitted.horizontalAdvance(value) + kPanelDetailGap;
    if (!detail.isEmpty()) {
        p.painter.setFont(p.detailFont);
        p.painter.setPen(hud::ink(0.78));
        p.painter.drawText(QRectF(x, valueBox.top(), inner.right() - x, valueBox.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, detail);
        return;
    }
    const QFontMetricsF chipMetrics(p.chipFont);
    for (const PanelChip chip : item.chips) {
        const QString label = chip == PanelChip::heater ? QStringLiteral("HEATER") : QStringLiteral("HVAC");
        const double width = chipMetrics.horizontalAdvance(label) + 2 * kChipPadX;
        const double height = chipMetrics.height() + 4;
        const QRectF chipBox(x, valueBox.center().y() - height / 2, width, height);
        QColor fill = chip == PanelChip::heater ? QColor(hud::heaterChip()) : QColor(hud::panelHvacChip());
        fill.setAlphaF(0.85);
        p.painter.setPen(Qt::NoPen);
        p.painter.setBrush(fill);
        p.painter.drawRoundedRect(chipBox, height / 2, height / 2);
        p.painter.setFont(p.chipFont);
        p.painter.setPen(hud::ink());
        p.painter.drawText(chipBox, Qt::AlignCenter, label);
        x += width + kChipGap;
    }
}

}  // namespace

ClusterPanel::ClusterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.hudPanel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ClusterPanel::setItems(std::vector<PanelItem> items) {
    if (items == items_) return;
    items_ = std::move(items);
    update();
}

void ClusterPanel::paintEvent(QPaintEvent*) {
    const auto packed = rows();
    if (packed.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double naturalSize = clusterPanelValueSize(packed.size(), height());
    const double valueSize = naturalSize * panelFittingScale(packed, width(), naturalSize, hud::panelDetail());
    CellPaint paint{painter,        valueSize,          hud::panelValue(valueSize),
                    hud::caption(), hud::panelDetail(), hud::panelChipFont(),
                    painted_};
    painted_.clear();
    const double columnWidth = (width() - kColumnGap) / 2.0;
    const double rowHeight =
        std::min(QFontMetricsF(paint.captionFont).height() + 2 + QFontMetricsF(paint.valueFont).height() + 2 * kPadY,
                 (height() - kRowGap * double(packed.size() - 1)) / double(packed.size()));
    double y = 0;
    for (const auto& row : packed) {
        double x = 0;
        for (const auto& item : row) {
            const double width = item.wide ? double(this->width()) : columnWidth;
            paintCell(paint, item, QRectF(x, y, width, rowHeight));
            x += width + kColumnGap;
        }
        y += rowHeight + kRowGap;
    }
}

}  // namespace qv::app::pages
