#include "app/intro/IntroPlanRow.h"

#include <QPainter>

#include "app/design/Icons.h"
#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroType.h"

namespace qv::app::pages {

namespace {
constexpr qreal kPlanRowPadX = 16;
constexpr qreal kPlanRowPadY = 12;
constexpr qreal kPlanRowGap = 12;
constexpr qreal kIconBox = 24;
constexpr qreal kPlanRowLineGap = 2;

using design::intro::Text;
}  // namespace

IntroPlanRow::IntroPlanRow(IntroPlan plan, QWidget* parent) : QAbstractButton(parent), plan_(std::move(plan)) {
    setObjectName(QStringLiteral("intro-plan-") + QString::fromStdString(plan_.key));
    setAccessibleName(plan_.title);
    setAccessibleDescription(plan_.line);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
}

void IntroPlanRow::setPicked(bool picked) {
    if (picked == picked_) return;
    picked_ = picked;
    update();
}

QSize IntroPlanRow::sizeHint() const {
    const qreal text = QFontMetricsF(design::intro::style(Text::rowTitle).font).height() + kPlanRowLineGap +
                       QFontMetricsF(design::intro::style(Text::planLine).font).height();
    return {300, int(std::ceil(text + 2 * kPlanRowPadY))};
}

void IntroPlanRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) painter.setOpacity(0.75);
    const QRectF inner = QRectF(rect()).adjusted(kPlanRowPadX, kPlanRowPadY, -kPlanRowPadX, -kPlanRowPadY);
    const qreal icon = design::Icons::sideForFontSize(design::intro::symbol::kPlan);
    design::Icons::paint(painter,
                         QRectF(inner.left() + (kIconBox - icon) / 2, inner.center().y() - icon / 2, icon, icon),
                         plan_.symbol, design::intro::accent());
    const qreal mark = design::Icons::sideForFontSize(design::intro::symbol::kMark);
    design::Icons::paint(painter, QRectF(inner.right() - mark, inner.center().y() - mark / 2, mark, mark),
                         picked_ ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                         picked_ ? QColor(design::intro::accent()) : QColor(design::intro::dot()));
    const QFont titleFont = design::intro::style(Text::rowTitle).font;
    const QFont lineFont = design::intro::style(Text::planLine).font;
    const qreal titleHeight = QFontMetricsF(titleFont).height();
    const qreal lineHeight = QFontMetricsF(lineFont).height();
    const qreal left = inner.left() + kIconBox + kPlanRowGap;
    const qreal width = inner.right() - mark - kPlanRowGap - left;
    const qreal top = inner.center().y() - (titleHeight + kPlanRowLineGap + lineHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(QColor(design::intro::ink()));
    painter.drawText(QRectF(left, top, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, plan_.title);
    painter.setFont(lineFont);
    painter.setPen(QColor(design::intro::muted()));
    painter.drawText(QRectF(left, top + titleHeight + kPlanRowLineGap, width, lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(lineFont).elidedText(plan_.line, Qt::ElideRight, width));
}

}  // namespace qv::app::pages
