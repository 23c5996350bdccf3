#include "app/intro/IntroThemePreview.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

#include "app/design/Icons.h"
#include "app/design/intro/IntroFleetArt.h"
#include "app/design/intro/IntroType.h"

namespace qv::app::pages {

namespace {
constexpr qreal kThemePreviewRadius = 18;
constexpr qreal kThemePreviewPad = 12;
constexpr qreal kMarkPad = 10;
constexpr qreal kNameBlock = 65;
constexpr qreal kStatusHeight = 20;
constexpr qreal kThemePreviewCarShare = 0.94;
constexpr qreal kCarDrop = 7;
constexpr qreal kStar = 1.2;
constexpr int kStars = 24;
constexpr qreal kParkedDot = 4;

using design::intro::Text;

QColor alpha(QColor color, double opacity) {
    color.setAlphaF(opacity);
    return color;
}

struct CardPaint {
    QPainter& painter;
    const design::intro::ThemeChoice& choice;
    QRectF card;
    bool selected;
};

void paintScene(const CardPaint& p, const QRectF& scene) {
    QRadialGradient glow(scene.center(), 0.7 * scene.width());
    glow.setColorAt(0, alpha(p.choice.accent, 0.2));
    glow.setColorAt(1, alpha(p.choice.accent, 0));
    p.painter.fillRect(scene, glow);
    if (p.choice.id == QLatin1String("space")) {
        p.painter.setPen(Qt::NoPen);
        p.painter.setBrush(alpha(p.choice.ink, 0.45));
        for (int i = 0; i < kStars; ++i) {
            const QPointF at = IntroThemePreview::starAt(i);
            p.painter.drawEllipse(
                QRectF(scene.left() + at.x() * scene.width(), scene.top() + at.y() * scene.height(), kStar, kStar));
        }
    }
    const QImage picture = design::intro::fleetCarImage(p.choice.car);
    if (!picture.isNull()) {
        // Never taller than the scene leaves room for, so the status row stays clear.
        const double w = std::min(kThemePreviewCarShare * scene.width(),
                                  (scene.height() - 2 * kCarDrop) * design::intro::kFleetAspect);
        const double h = w / design::intro::kFleetAspect;
        const QRectF target(scene.center().x() - w / 2, scene.center().y() - h / 2 + kCarDrop, w, h);
        const QRectF source(
            design::intro::kFleetCrop.x() * picture.width(), design::intro::kFleetCrop.y() * picture.height(),
            design::intro::kFleetCrop.width() * picture.width(), design::intro::kFleetCrop.height() * picture.height());
        p.painter.drawImage(target, picture, source);
    }
    // "• PARKED" at the top left, the selection mark at the top right.
    const QColor label = alpha(p.choice.ink, 0.65);
    p.painter.setPen(Qt::NoPen);
    p.painter.setBrush(p.choice.accent);
    const design::TextStyle parked = design::intro::style(Text::previewParked);
    const qreal lineHeight = QFontMetricsF(parked.font).height();
    p.painter.drawEllipse(QRectF(scene.left() + kThemePreviewPad,
                                 scene.top() + kThemePreviewPad + (lineHeight - kParkedDot) / 2, kParkedDot,
                                 kParkedDot));
    p.painter.setFont(parked.font);
    p.painter.setPen(label);
    p.painter.drawText(QRectF(scene.left() + kThemePreviewPad + kParkedDot + 4, scene.top() + kThemePreviewPad,
                              scene.width(), lineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PARKED"));
    const qreal mark = design::Icons::sideForFontSize(design::intro::symbol::kPreviewMark);
    design::Icons::paint(p.painter, QRectF(scene.right() - kMarkPad - mark, scene.top() + kMarkPad, mark, mark),
                         p.selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                         p.selected ? p.choice.accent : alpha(p.choice.ink, 0.3));
}

void paintStatus(const CardPaint& p, const QRectF& row) {
    const design::TextStyle status = design::intro::style(Text::previewStatus);
    p.painter.setFont(status.font);
    const qreal icon = design::Icons::sideForFontSize(status.font.pointSizeF());
    const QRectF line = row.adjusted(kThemePreviewPad, 0, -kThemePreviewPad, 0);
    design::Icons::paint(p.painter, QRectF(line.left(), line.center().y() - icon / 2, icon, icon),
                         QStringLiteral("battery.75percent"), p.choice.accent);
    p.painter.setPen(p.choice.ink);
    p.painter.drawText(line.adjusted(icon + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("82%"));
    p.painter.setPen(alpha(p.choice.ink, 0.6));
    p.painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Ready to go"));
}

void paintName(const CardPaint& p, const QRectF& block) {
    p.painter.fillRect(block, alpha(p.choice.ink, 0.045));
    const QRectF inner = block.adjusted(kThemePreviewPad, kThemePreviewPad, -kThemePreviewPad, -kThemePreviewPad);
    const QFont nameFont = design::intro::previewNameFont(p.choice.id);
    const qreal nameHeight = QFontMetricsF(nameFont).height();
    p.painter.setFont(nameFont);
    p.painter.setPen(p.choice.ink);
    p.painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       p.choice.name);
    const QFont detail = design::intro::style(Text::previewDetail).font;
    p.painter.setFont(detail);
    p.painter.setPen(alpha(p.choice.ink, 0.65));
    const QRectF detailBox(inner.left(), inner.top() + nameHeight + 4, inner.width(),
                           2 * QFontMetricsF(detail).lineSpacing());
    // At most two lines; a longer detail is cut.
    const QString shown = QFontMetricsF(detail).elidedText(p.choice.detail, Qt::ElideRight, 2 * inner.width() - 8);
    p.painter.drawText(detailBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
}
}  // namespace

IntroThemePreview::IntroThemePreview(design::intro::ThemeChoice choice, QWidget* parent)
    : QAbstractButton(parent), choice_(std::move(choice)) {
    setObjectName(QStringLiteral("intro-theme-") + choice_.id);
    setAccessibleName(choice_.name + QStringLiteral(" theme"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSelected(false);
}

void IntroThemePreview::setSelected(bool selected) {
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("Selected") : QStringLiteral("Not selected"));
    update();
}

QPointF IntroThemePreview::starAt(int index) {
    return {double((47 * index + 11) % 101) / 100, double((31 * index + 7) % 97) / 100};
}

void IntroThemePreview::setSceneHeight(qreal height) {
    const qreal kept = std::clamp(height, kLeastSceneHeight, kSceneHeight);
    if (kept == scene_) return;
    scene_ = kept;
    updateGeometry();
    update();
}

QSize IntroThemePreview::sizeHint() const { return {160, int(scene_ + kStatusHeight + kNameBlock)}; }

QSize IntroThemePreview::minimumSizeHint() const { return {60, sizeHint().height()}; }

void IntroThemePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF card(rect());
    QPainterPath shape;
    shape.addRoundedRect(card, kThemePreviewRadius, kThemePreviewRadius);
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(card, choice_.paper);
    const CardPaint p{painter, choice_, card, selected_};
    paintScene(p, QRectF(card.left(), card.top(), card.width(), scene_));
    paintStatus(p, QRectF(card.left(), card.top() + scene_, card.width(), kStatusHeight));
    paintName(p, QRectF(card.left(), card.top() + scene_ + kStatusHeight, card.width(),
                        card.height() - scene_ - kStatusHeight));
    painter.restore();
    const qreal border = selected_ ? 2 : 1;
    painter.setPen(QPen(selected_ ? choice_.accent : alpha(choice_.ink, 0.12), border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card.adjusted(border / 2, border / 2, -border / 2, -border / 2),
                            kThemePreviewRadius - border / 2, kThemePreviewRadius - border / 2);
}

}  // namespace qv::app::pages
