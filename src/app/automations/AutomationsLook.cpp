#include "app/automations/AutomationsLook.h"

#include <QBoxLayout>
#include <QPainter>
#include <algorithm>

#include "app/design/CardStyle.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"

namespace qv::app::pages {
namespace {

constexpr qreal kPillHeight = 27;
constexpr qreal kPillPaddingX = 10;
constexpr qreal kPillSize = design::type::kCallout;
// How wide a cut text asks to be at most: past this it gives way anyway.
constexpr int kElidedHintWidth = 480;

QFont pillFont() { return design::themedFont(design::FontDesign::Default, kPillSize, QFont::Medium); }

}  // namespace

design::StyledLabel* autoLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent);
}

design::ElidedLabel* elidedLine(const QString& text, qreal size, QFont::Weight weight,
                                std::function<design::Color()> color, QWidget* parent) {
    auto* label = new design::ElidedLabel(
        text,
        [size, weight] { return design::TextStyle{design::themedFont(design::FontDesign::Default, size, weight)}; },
        std::move(color), 1, parent);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

PillButton::PillButton(const QString& title, std::function<design::Color()> color, QWidget* parent)
    : QAbstractButton(parent), color_(std::move(color)) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void PillButton::setElides(bool elides) {
    elides_ = elides;
    setSizePolicy(elides ? QSizePolicy::Preferred : QSizePolicy::Minimum, QSizePolicy::Fixed);
    updateGeometry();
}

QSize PillButton::sizeHint() const {
    const QFontMetricsF metrics(pillFont());
    const int whole = int(std::ceil(metrics.horizontalAdvance(text()) + 2 * kPillPaddingX));
    return {elides_ ? std::min(whole, kElidedHintWidth) : whole, int(kPillHeight)};
}

QSize PillButton::minimumSizeHint() const {
    if (!elides_) return sizeHint();
    const QFontMetricsF metrics(pillFont());
    return {int(std::ceil(metrics.horizontalAdvance(QStringLiteral("\u2026")) + 2 * kPillPaddingX)), int(kPillHeight)};
}

void PillButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? design::pressedFill().resolved() : design::wellFill().resolved());
    const qreal radius = design::smallButtonRadius(design::currentAppearance());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    painter.setFont(pillFont());
    painter.setPen(color_().resolved());
    const QRectF room = QRectF(rect()).adjusted(kPillPaddingX, 0, -kPillPaddingX, 0);
    const QString shown = elides_ ? QFontMetricsF(pillFont()).elidedText(text(), Qt::ElideRight, room.width()) : text();
    painter.drawText(elides_ ? room : QRectF(rect()), elides_ ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter,
                     shown);
}

void clearLayout(QBoxLayout* layout) {
    while (auto* item = layout->takeAt(0)) {
        if (auto* widget = item->widget()) widget->deleteLater();
        delete item;
    }
}

}  // namespace qv::app::pages
