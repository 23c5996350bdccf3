#include "app/intro/IntroPlanRow.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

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
constexpr int kPlanRowWidth = 300;

using design::intro::Text;
}  // namespace

IntroPlanRow::IntroPlanRow(IntroPlan plan, QWidget* parent) : QAbstractButton(parent), plan_(std::move(plan)) {
    setObjectName(QStringLiteral("intro-plan-") + QString::fromStdString(plan_.key));
    setAccessibleName(plan_.title);
    setAccessibleDescription(plan_.line);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The line wraps rather than lose its words, so the row grows with it.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    design::repaintOnAppearanceChange(this);
}

void IntroPlanRow::setTight(bool tight) {
    if (tight == tight_) return;
    tight_ = tight;
    updateGeometry();
    update();
}

qreal IntroPlanRow::padY() const { return tight_ ? kPlanRowPadY / 2 : kPlanRowPadY; }

void IntroPlanRow::setPicked(bool picked) {
    if (picked == picked_) return;
    picked_ = picked;
    update();
}

// The room the title and the wrapped line have beside the icon and the mark.
qreal IntroPlanRow::textWidth(int width) {
    const qreal mark = design::Icons::sideForFontSize(design::intro::symbol::kMark);
    return std::max<qreal>(1, width - 2 * kPlanRowPadX - kIconBox - 2 * kPlanRowGap - mark);
}

QRectF IntroPlanRow::lineBounds(qreal width) const {
    const QFontMetricsF metrics(design::intro::style(Text::planLine).font);
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignLeft | Qt::TextWordWrap, plan_.line);
}

int IntroPlanRow::heightForWidth(int width) const {
    const qreal text = QFontMetricsF(design::intro::style(Text::rowTitle).font).height() + kPlanRowLineGap +
                       lineBounds(textWidth(width)).height();
    return int(std::ceil(text + 2 * padY()));
}

QSize IntroPlanRow::sizeHint() const { return {kPlanRowWidth, heightForWidth(kPlanRowWidth)}; }

int IntroPlanRow::lineCount(int width) const {
    const qreal line = QFontMetricsF(design::intro::style(Text::planLine).font).lineSpacing();
    return std::max(1, int(std::lround(lineBounds(textWidth(width)).height() / line)));
}

void IntroPlanRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) painter.setOpacity(0.75);
    const QRectF inner = QRectF(rect()).adjusted(kPlanRowPadX, padY(), -kPlanRowPadX, -padY());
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
    const qreal left = inner.left() + kIconBox + kPlanRowGap;
    const qreal width = textWidth(this->width());
    const qreal lineHeight = lineBounds(width).height();
    const qreal top = inner.center().y() - (titleHeight + kPlanRowLineGap + lineHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(QColor(design::intro::ink()));
    painter.drawText(QRectF(left, top, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, plan_.title);
    painter.setFont(lineFont);
    painter.setPen(QColor(design::intro::muted()));
    painter.drawText(QRectF(left, top + titleHeight + kPlanRowLineGap, width, lineHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, plan_.line);
}

}  // namespace qv::app::pages
