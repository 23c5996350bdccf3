#include "app/drives/DrivesLook.h"

#include <QPainter>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"

namespace qv::app::pages {

namespace {
constexpr int kLinkPadding = 6;
constexpr double kDisabledOpacity = 0.4;
}  // namespace

design::StyledLabel* drivesLabel(const QString& text, qreal size, QFont::Weight weight,
                                 std::function<design::Color()> color, QWidget* parent) {
    auto* label = new design::StyledLabel(
        text, [=] { return design::TextStyle{design::themedFont(design::FontDesign::Default, size, weight)}; },
        std::move(color), parent);
    // Place and trip names come from the server or the member: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

DrivesLink::DrivesLink(const QString& text, std::function<void()> action, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (action) connect(this, &QAbstractButton::clicked, this, std::move(action));
}

QFont DrivesLink::face() const {
    return design::themedFont(design::FontDesign::Default, design::type::kNote, QFont::DemiBold);
}

QSize DrivesLink::sizeHint() const {
    const QFontMetricsF metrics(face());
    return QSizeF(metrics.horizontalAdvance(text()) + kLinkPadding, metrics.height() + kLinkPadding).toSize();
}

void DrivesLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = face();
    font.setUnderline(underMouse() && isEnabled());
    painter.setFont(font);
    painter.setPen(design::accent(isEnabled() ? (isDown() ? 0.6 : 1.0) : kDisabledOpacity).resolved());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace qv::app::pages
