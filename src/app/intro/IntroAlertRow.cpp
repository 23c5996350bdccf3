#include "app/intro/IntroAlertRow.h"

#include <QPainter>

#include "app/design/Icons.h"
#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroType.h"

namespace qv::app::pages {

namespace {
constexpr int kAlertRowPadX = 11;
constexpr int kAlertRowPadY = 9;
constexpr int kAlertRowGap = 10;
constexpr int kAlertRowLineGap = 1;
constexpr double kLeastScale = 0.8;

using design::intro::Text;

const QString& alertRowTitle() {
    static const QString text = QStringLiteral("Left unplugged overnight");
    return text;
}
const QString& detail() {
    static const QString text = QString::fromUtf8("\u22127% over 11 h parked, 3 \u00b0C outside");
    return text;
}

// One line in the role's font, shrunk towards 80 % to fit, then cut with "…".
void drawLine(QPainter& painter, const QRectF& box, const QString& text, Text role, const QColor& ink) {
    QFont font = design::intro::style(role).font;
    const qreal full = font.pointSizeF();
    const qreal needed = QFontMetricsF(font).horizontalAdvance(text);
    if (needed > box.width() && needed > 0) {
        const qreal shrink = std::max(kLeastScale, box.width() / needed);
        font.setPointSizeF(full * shrink);
    }
    painter.setFont(font);
    painter.setPen(ink);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, shown);
}
}  // namespace

IntroAlertRow::IntroAlertRow(QWidget* parent) : QWidget(parent) {
    setAccessibleName(alertRowTitle());
    setAccessibleDescription(detail());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
}

QSize IntroAlertRow::sizeHint() const {
    const int lines = QFontMetrics(design::intro::style(Text::alertTitle).font).height() + kAlertRowLineGap +
                      QFontMetrics(design::intro::style(Text::alertDetail).font).height();
    return {240, lines + 2 * kAlertRowPadY};
}

QSize IntroAlertRow::minimumSizeHint() const { return {120, sizeHint().height()}; }

void IntroAlertRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = design::intro::alertRowRadius(design::currentAppearance());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::intro::surface()));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);

    const qreal side = design::Icons::sideForFontSize(design::intro::symbol::kAlert);
    const QRectF icon(kAlertRowPadX, (height() - side) / 2, side, side);
    design::Icons::paint(painter, icon, QStringLiteral("exclamationmark.triangle.fill"), design::intro::warning());

    const qreal left = icon.right() + kAlertRowGap;
    const qreal width = std::max<qreal>(0, this->width() - left - kAlertRowPadX);
    const qreal titleHeight = QFontMetricsF(design::intro::style(Text::alertTitle).font).height();
    const qreal detailHeight = QFontMetricsF(design::intro::style(Text::alertDetail).font).height();
    const qreal top = (height() - titleHeight - kAlertRowLineGap - detailHeight) / 2;
    drawLine(painter, QRectF(left, top, width, titleHeight), alertRowTitle(), Text::alertTitle, design::intro::ink());
    drawLine(painter, QRectF(left, top + titleHeight + kAlertRowLineGap, width, detailHeight), detail(),
             Text::alertDetail, design::intro::muted());
}

}  // namespace qv::app::pages
