#include "app/intro/IntroAutoRow.h"

#include <QPainter>

#include "app/design/Icons.h"
#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroType.h"

namespace qv::app::pages {

namespace {
constexpr qreal kAutoRowPad = 14;
constexpr qreal kAutoRowGap = 12;
constexpr qreal kAutoRowRadius = 16;
constexpr int kMinimumHeight = 60;
constexpr qreal kAutoRowLineGap = 3;

using design::intro::Text;

QString autoRowTitle() { return QStringLiteral("Auto"); }
QString note() { return QString::fromUtf8("Follow your device\u2019s light or dark mode"); }
}  // namespace

IntroAutoRow::IntroAutoRow(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("intro-theme-auto"));
    setAccessibleName(QStringLiteral("Auto theme"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSelected(false);
    design::repaintOnAppearanceChange(this);
}

void IntroAutoRow::setSelected(bool selected) {
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("Selected") : QStringLiteral("Not selected"));
    update();
}

QSize IntroAutoRow::sizeHint() const {
    const qreal text = QFontMetricsF(design::intro::style(Text::rowTitle).font).height() + kAutoRowLineGap +
                       QFontMetricsF(design::intro::style(Text::autoNote).font).height();
    return {300, std::max(kMinimumHeight, int(text + 2 * kAutoRowPad))};
}

void IntroAutoRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const qreal border = selected_ ? 2 : 1;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::intro::card()));
    painter.drawRoundedRect(box, kAutoRowRadius, kAutoRowRadius);
    painter.setPen(QPen(selected_ ? QColor(design::intro::accent()) : QColor(design::intro::hairline()), border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2), kAutoRowRadius - border / 2,
                            kAutoRowRadius - border / 2);

    const QColor ink = design::intro::ink();
    const QRectF inner = box.adjusted(kAutoRowPad, kAutoRowPad, -kAutoRowPad, -kAutoRowPad);
    const qreal lead = design::Icons::sideForFontSize(design::intro::symbol::kAuto);
    design::Icons::paint(painter, QRectF(inner.left(), inner.center().y() - lead / 2, lead, lead),
                         QStringLiteral("circle.lefthalf.filled"), ink);
    const qreal mark = design::Icons::sideForFontSize(design::intro::symbol::kMark);
    design::Icons::paint(painter, QRectF(inner.right() - mark, inner.center().y() - mark / 2, mark, mark),
                         selected_ ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), ink);

    const QFont titleFont = design::intro::style(Text::rowTitle).font;
    const QFont noteFont = design::intro::style(Text::autoNote).font;
    const qreal titleHeight = QFontMetricsF(titleFont).height();
    const qreal noteHeight = QFontMetricsF(noteFont).height();
    const QRectF text(inner.left() + lead + kAutoRowGap,
                      inner.center().y() - (titleHeight + kAutoRowLineGap + noteHeight) / 2,
                      inner.width() - lead - mark - 2 * kAutoRowGap, titleHeight + kAutoRowLineGap + noteHeight);
    painter.setFont(titleFont);
    painter.setPen(ink);
    painter.drawText(QRectF(text.left(), text.top(), text.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     autoRowTitle());
    painter.setFont(noteFont);
    painter.setPen(QColor(design::intro::muted()));
    painter.drawText(QRectF(text.left(), text.top() + titleHeight + kAutoRowLineGap, text.width(), noteHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(noteFont).elidedText(note(), Qt::ElideRight, text.width()));
}

}  // namespace qv::app::pages
