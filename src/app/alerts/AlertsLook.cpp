#include "app/alerts/AlertsLook.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Tones.h"

namespace qv::app::pages {
namespace {

constexpr qreal kChipPaddingX = 7;
constexpr qreal kChipPaddingY = 4;
constexpr qreal kChipRadius = 5;
constexpr int kSectionSpacing = 6;

}  // namespace

design::StyledLabel* alertLabel(const QString& text, qreal size, QFont::Weight weight,
                                std::function<design::Color()> color, QWidget* parent, design::FontDesign face) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent, face);
}

design::Color severityDotColor(SeverityTone tone) {
    switch (tone) {
        case SeverityTone::critical:
            return design::toneColor(design::QVTone::Critical);
        case SeverityTone::serious:
            return design::toneColor(design::QVTone::Serious);
        case SeverityTone::warning:
            return design::toneColor(design::QVTone::Warning);
        case SeverityTone::info:
            break;
    }
    return design::accent();
}

design::Color severityTextColor(SeverityTone tone) {
    switch (tone) {
        case SeverityTone::critical:
            return design::badInk();
        case SeverityTone::serious:
            return design::seriousInk();
        case SeverityTone::warning:
            return design::warningInk();
        case SeverityTone::info:
            break;
    }
    return design::accent();
}

EventChip::EventChip(const QString& text, std::function<design::Color()> color, QWidget* parent)
    : QWidget(parent), text_(text), color_(std::move(color)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

design::TextStyle EventChip::style() const {
    return design::ChromeText{design::type::kSectionLabel, QFont::Medium, QFont::DemiBold, 0.2, 0.07, false,
                              design::type::kEyebrow}
        .resolve();
}

QSize EventChip::sizeHint() const {
    const auto resolved = style();
    const QFontMetricsF metrics(resolved.spacedFont());
    return QSizeF(metrics.horizontalAdvance(resolved.apply(text_)) + 2 * kChipPaddingX + 1,
                  metrics.height() + 2 * kChipPaddingY)
        .toSize();
}

void EventChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(design::wellFill().resolved());
    painter.drawRoundedRect(QRectF(rect()), kChipRadius, kChipRadius);
    const auto resolved = style();
    painter.setFont(resolved.spacedFont());
    painter.setPen(color_().resolved());
    painter.drawText(QRectF(rect()).adjusted(kChipPaddingX, 0, -kChipPaddingX, 0), Qt::AlignCenter,
                     resolved.apply(text_));
}

design::TextLink* alertDisclosure(const QString& title, qreal size, QWidget* content, QWidget* parent) {
    const QString closed = title + QStringLiteral(" \u203a"), open = title + QStringLiteral(" \u2304");
    auto* link = new design::TextLink(closed, size, {}, parent);
    content->hide();
    QObject::connect(link, &QAbstractButton::clicked, content, [link, content, closed, open] {
        content->setVisible(content->isHidden());
        link->setText(content->isHidden() ? closed : open);
    });
    return link;
}

QVBoxLayout* alertCardSection(const QString& title, QVBoxLayout* into, QWidget* parent) {
    auto* section = new QVBoxLayout;
    section->setSpacing(kSectionSpacing);
    section->addWidget(new design::SectionLabel(title, parent));
    into->addLayout(section);
    return section;
}

}  // namespace qv::app::pages

namespace qv::app::pages {

namespace {
constexpr int kSpinnerStepMs = 80;
constexpr int kSpinnerSteps = 12;
constexpr qreal kSpinnerStroke = 2;
}  // namespace

AlertSpinner::AlertSpinner(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    timer_->setInterval(kSpinnerStepMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSpinnerSteps;
        update();
    });
}

void AlertSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(design::idleGrey().resolved(), kSpinnerStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
    painter.drawArc(ring, -step_ * (360 / kSpinnerSteps) * 16, 270 * 16);
}

void AlertSpinner::showEvent(QShowEvent* event) {
    timer_->start();
    QWidget::showEvent(event);
}

void AlertSpinner::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}

}  // namespace qv::app::pages
