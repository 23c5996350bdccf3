#include "app/diagnosis/AlertStrip.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "app/design/Appearance.h"
#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/DiagText.h"
#include "app/kit/Tones.h"

namespace qv::app::pages {
namespace {

using design::FontDesign;

constexpr qreal kColumnGap = 3;
constexpr qreal kDotsHeight = 30;
constexpr qreal kLabelHeight = 12;
constexpr int kNarrowestStrip = 180;

}  // namespace

AlertStrip::AlertStrip(std::function<void()> open, QWidget* parent) : QWidget(parent), open_(std::move(open)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(kDotsHeight + kLabelHeight + 3));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    design::repaintOnAppearanceChange(this);
}

void AlertStrip::setDays(std::vector<AlertDay> days) {
    if (days == days_) return;
    days_ = std::move(days);
    update();
}

QSize AlertStrip::sizeHint() const { return {400, height()}; }
// The columns narrow with the width: the strip never widens the page.
QSize AlertStrip::minimumSizeHint() const { return {kNarrowestStrip, height()}; }

int AlertStrip::dayAt(QPointF point) const {
    if (days_.empty() || width() <= 0) return -1;
    const int index = int(point.x() / (width() / qreal(days_.size())));
    return index >= 0 && index < int(days_.size()) ? index : -1;
}

void AlertStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (days_.empty()) return;
    const qreal column = (width() - kColumnGap * (days_.size() - 1)) / days_.size();
    const int dot = alertDotDiameter(width());
    const QFont labelFont = design::themedFont(FontDesign::Default, design::type::kCompactNote, QFont::Normal);
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const auto& day = days_[i];
        const qreal x = i * (column + kColumnGap);
        const qreal cx = x + column / 2;
        painter.setPen(Qt::NoPen);
        if (day.items.empty()) {
            painter.setBrush(QColor(design::divider()));
            painter.drawEllipse(QPointF(cx, kDotsHeight - 2), 2, 2);
        } else {
            qreal y = kDotsHeight - dot / 2.0;
            for (std::size_t k = 0; k < std::min<std::size_t>(day.items.size(), 4); ++k) {
                const auto tone = alertDotTone(day.items[k].severity);
                QColor fill = design::toneColor(tone.tone);
                fill.setAlphaF(float(tone.opacity));
                painter.setBrush(fill);
                painter.drawEllipse(QPointF(cx, y), dot / 2.0, dot / 2.0);
                y -= dot + 2;
            }
            if (day.items.size() > 4)
                diagDrawText(painter, QRectF(x - 4, 0, column + 8, 10), QStringLiteral("+%1").arg(day.items.size() - 4),
                             design::themedFont(FontDesign::Default, design::type::kMicro, QFont::Normal),
                             design::idleGrey(), Qt::AlignCenter);
        }
        diagDrawText(painter, QRectF(x - 6, kDotsHeight + 3, column + 12, kLabelHeight),
                     QString::fromStdString(alertDayLabel(day)), labelFont, design::idleGrey(), Qt::AlignCenter);
    }
}

void AlertStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dayAt(event->position()) >= 0 && open_) open_();
}

bool AlertStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = dayAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(),
                               design::plainToolTip(QString::fromStdString(alertDaySummary(days_[std::size_t(index)]))),
                               this);
        return true;
    }
    return QWidget::event(event);
}

}  // namespace qv::app::pages
