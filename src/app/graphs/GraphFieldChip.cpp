#include "app/graphs/GraphFieldChip.h"

#include <QPainter>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Tones.h"

namespace qv::app::pages {
namespace {

// ╭──────────────────────────╮
// │ ● Battery Level  ×       │  13 pt either side, 29 pt high
// ╰──────────────────────────╯
constexpr int kHeight = 29;
constexpr int kSide = 13;
constexpr int kGraphFieldChipDot = 8;
constexpr int kGap = 6;
constexpr int kCross = 7;
constexpr double kCrossOpacity = 0.55;

}  // namespace

GraphFieldChip::GraphFieldChip(const QString& field, const QString& label, std::function<void()> onRemove,
                               QWidget* parent)
    : QAbstractButton(parent), field_(field) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label + QStringLiteral(". Remove from the graphs"));
    setToolTip(QStringLiteral("Remove from the graphs"));
    connect(this, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] {
        if (onRemove) onRemove();
    });
}

QFont GraphFieldChip::labelFont() const {
    return design::themedFont(design::FontDesign::Default, design::type::kNote, QFont::Medium);
}

QSize GraphFieldChip::sizeHint() const {
    const int label = QFontMetrics(labelFont()).horizontalAdvance(text());
    return {kSide + kGraphFieldChipDot + kGap + label + kGap + kCross + kSide, kHeight};
}

void GraphFieldChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(design::titleInk().resolved());
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);

    qreal x = kSide;
    painter.setBrush(design::seriesColor(field_).resolved());
    painter.drawEllipse(QRectF(x, (height() - kGraphFieldChipDot) / 2.0, kGraphFieldChipDot, kGraphFieldChipDot));
    x += kGraphFieldChipDot + kGap;

    const QColor ink = design::inverseInk().resolved();
    painter.setPen(ink);
    painter.setFont(labelFont());
    const int label = QFontMetrics(labelFont()).horizontalAdvance(text());
    painter.drawText(QRectF(x, 0, label, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    x += label + kGap;

    QColor cross = ink;
    cross.setAlphaF(float(kCrossOpacity));
    painter.setPen(QPen(cross, 1.5, Qt::SolidLine, Qt::RoundCap));
    const QRectF box(x, (height() - kCross) / 2.0, kCross, kCross);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

}  // namespace qv::app::pages
