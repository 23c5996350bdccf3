#include "app/settings/SettingsPanel.h"

#include "app/design/Palette.h"

namespace qv::app::pages {

namespace {

constexpr qreal kPanelRadius = 18;
constexpr double kPanelChosenBorderOpacity = 0.65;
constexpr double kPanelBorderOpacity = 0.12;

}  // namespace

void paintSettingsPanel(QPainter& painter, const QRectF& rect, bool chosen) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(chosen ? design::accentTile() : design::cardFill()));
    painter.setPen(
        QPen(QColor(chosen ? design::accent(kPanelChosenBorderOpacity) : design::titleInk(kPanelBorderOpacity)), 1));
    const QRectF inside = rect.adjusted(0.5, 0.5, -0.5, -0.5);  // the 1-point border stays within
    painter.drawRoundedRect(inside, kPanelRadius, kPanelRadius);
}

}  // namespace qv::app::pages
