#include "app/kit/PushButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/FocusRing.h"
#include "app/design/Icons.h"
#include "app/design/Motion.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"

namespace qv::design {

namespace {

constexpr qreal kRegularHeight = 34;
constexpr qreal kSmallHeight = 28;
constexpr qreal kRegularPadding = 15;
constexpr qreal kSmallPadding = 11;
constexpr qreal kFixedHeightPadding = 13;
constexpr qreal kSpinnerSide = 11;
constexpr qreal kSpinnerGap = 6;

// A symbol drawn in place of the title: as tall as the title's line.
qreal symbolSide(const TextStyle& style) { return QFontMetricsF(style.font).height() * 1.2; }
constexpr int kSpinnerFrameMs = 60;
constexpr int kSpinnerSteps = 12;
constexpr int kEnableEaseMs = 150;

TextStyle titleStyle(QVBtnKind kind, bool small) {
    return ChromeText{small ? design::type::kCallout : design::type::kBody,
                      kind == QVBtnKind::primary ? QFont::DemiBold : QFont::Medium,
                      QFont::DemiBold,
                      0,
                      0.07,
                      false,
                      std::nullopt}
        .resolve();
}

QColor blend(const Color& live, const Color& resting, qreal liveness) {
    return motion::mix(live.resolved(), resting.resolved(), liveness);
}
}  // namespace

QVBtnGeometry btnGeometry(bool small, std::optional<qreal> height, std::optional<qreal> minHitHeight,
                          Appearance appearance) {
    QVBtnGeometry g;
    g.horizontalPadding = height ? kFixedHeightPadding : (small ? kSmallPadding : kRegularPadding);
    g.visualHeight = height.value_or(small ? kSmallHeight : kRegularHeight);
    if (minHitHeight && *minHitHeight > g.visualHeight) g.hitPadding = (*minHitHeight - g.visualHeight) / 2;
    g.radius = small ? design::smallButtonRadius(appearance) : controlRadius(appearance);
    return g;
}

QVBtnColors btnColors(QVBtnKind kind, bool live) {
    QVBtnColors c;
    const Color well = design::wellFill();
    c.foreground = design::titleInk();
    if (live && kind == QVBtnKind::primary) c.foreground = design::inverseInk();
    if (live && kind == QVBtnKind::ghost) c.foreground = design::subtitleInk();
    switch (kind) {
        case QVBtnKind::plain:
            c.fill = live ? design::cardFill() : well;
            break;
        case QVBtnKind::primary:
            c.fill = live ? design::titleInk() : well;
            break;
        case QVBtnKind::ghost:
            c.fill = Color();
            break;
    }
    if (kind == QVBtnKind::ghost) {
        c.border = Color();
    } else if (kind == QVBtnKind::primary && live) {
        c.border = design::titleInk();
    } else {
        c.border = design::kitBorder();
    }
    if (kind != QVBtnKind::ghost) {
        c.shadow = design::liftShadow();
    }
    return c;
}

QVBtn::QVBtn(const QString& title, QVBtnKind kind, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), kind_(kind), action_(std::move(action)) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(title);
    repaintOnAppearanceChange(this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (actionEnabled_ && !busy_ && action_) action_();
    });
    liveAnimation_.setDuration(kEnableEaseMs);
    liveAnimation_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&liveAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        liveness_ = value.toReal();
        update();
    });
    spinTimer_.setInterval(kSpinnerFrameMs);
    connect(&spinTimer_, &QTimer::timeout, this, [this] {
        spinStep_ = (spinStep_ + 1) % kSpinnerSteps;
        update();
    });
}

void QVBtn::setKind(QVBtnKind kind) {
    kind_ = kind;
    updateGeometry();
    update();
}

void QVBtn::setSmall(bool small) {
    small_ = small;
    updateGeometry();
    update();
}

void QVBtn::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    liveAnimation_.stop();
    liveness_ = live() ? 1 : 0;
    syncEnabled();
    syncSpinner();
    updateGeometry();
    update();
}

void QVBtn::setActionEnabled(bool enabled) {
    if (actionEnabled_ == enabled) return;
    const bool wasLive = live();
    actionEnabled_ = enabled;
    syncEnabled();
    if (wasLive != live()) {
        liveAnimation_.stop();
        if (SystemPrefs::instance().reduceMotion() || !isVisible()) {
            liveness_ = live() ? 1 : 0;
        } else {
            liveAnimation_.setStartValue(liveness_);
            liveAnimation_.setEndValue(live() ? 1.0 : 0.0);
            liveAnimation_.start();
        }
    }
    update();
}

void QVBtn::setMinHitHeight(std::optional<qreal> height) {
    minHitHeight_ = height;
    updateGeometry();
}

void QVBtn::setVisualHeight(std::optional<qreal> height) {
    height_ = height;
    updateGeometry();
}

void QVBtn::syncEnabled() { setEnabled(actionEnabled_ && !busy_); }

void QVBtn::syncSpinner() {
    if (busy_ && isVisible()) {
        spinTimer_.start();
    } else {
        spinTimer_.stop();
    }
}

void QVBtn::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    syncSpinner();
}

void QVBtn::hideEvent(QHideEvent* event) {
    QAbstractButton::hideEvent(event);
    syncSpinner();
}

QVBtnGeometry QVBtn::metrics() const { return btnGeometry(small_, height_, minHitHeight_, currentAppearance()); }

QRectF QVBtn::visualRect() const {
    const auto g = metrics();
    return QRectF(0, (height() - g.visualHeight) / 2, width(), g.visualHeight);
}

void QVBtn::setSymbolOnly(const QString& symbol) {
    symbol_ = symbol;
    setAccessibleName(text());
    updateGeometry();
    update();
}

void QVBtn::setLeadingSymbol(const QString& symbol) {
    leading_ = symbol;
    updateGeometry();
    update();
}

QSize QVBtn::sizeHint() const {
    const auto g = metrics();
    const TextStyle style = titleStyle(kind_, small_);
    qreal content = symbol_.isEmpty() ? style.advance(text()) : symbolSide(style);
    if (symbol_.isEmpty() && !leading_.isEmpty())
        content += std::max(symbolSide(style), qreal(kSpinnerSide)) + kSpinnerGap;
    else if (busy_ && symbol_.isEmpty())
        content += kSpinnerSide + kSpinnerGap;
    return {static_cast<int>(std::ceil(content + 2 * g.horizontalPadding)),
            static_cast<int>(std::ceil(g.visualHeight + 2 * g.hitPadding))};
}

void QVBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto g = metrics();
    const QVBtnColors liveColors = btnColors(kind_, true);
    const QVBtnColors restColors = btnColors(kind_, false);
    const QColor foreground = blend(liveColors.foreground, restColors.foreground, liveness_);
    const QColor fill = blend(liveColors.fill, restColors.fill, liveness_);
    const QColor border = blend(liveColors.border, restColors.border, liveness_);
    const QColor shadow = liveColors.shadow.resolved();

    const QRectF shape = visualRect().adjusted(0.5, 0.5, -0.5, -1.5);
    design::FocusRing::setRadius(this, g.radius);
    QPainterPath path;
    path.addRoundedRect(shape, g.radius, g.radius);
    if (shadow.alpha() > 0) painter.fillPath(path.translated(0, 1), shadow);
    if (fill.alpha() > 0) painter.fillPath(path, fill);
    if (border.alpha() > 0) {
        painter.setPen(QPen(border, 1));
        painter.drawPath(path);
    }

    const TextStyle style = titleStyle(kind_, small_);
    const QFont font = style.spacedFont();
    const QString title = style.apply(text());
    if (!symbol_.isEmpty() && !busy_) {
        const qreal side = symbolSide(style);
        Icons::paint(painter, QRectF(shape.center().x() - side / 2, shape.center().y() - side / 2, side, side), symbol_,
                     foreground);
        return;
    }
    const qreal textWidth = symbol_.isEmpty() ? QFontMetricsF(font).horizontalAdvance(title) : -kSpinnerGap;
    const bool leads = !leading_.isEmpty() && symbol_.isEmpty();
    const qreal leadingSide = symbolSide(style);
    const qreal lead = busy_ ? kSpinnerSide + kSpinnerGap : leads ? leadingSide + kSpinnerGap : 0;
    qreal x = shape.center().x() - (lead + textWidth) / 2;
    if (leads && !busy_) {
        Icons::paint(painter, QRectF(x, shape.center().y() - leadingSide / 2, leadingSide, leadingSide), leading_,
                     foreground);
        x += lead;
    }
    if (busy_) {
        // Twelve spokes, the newest darkest, stepping round while busy.
        const QPointF centre(x + kSpinnerSide / 2, shape.center().y());
        painter.save();
        painter.translate(centre);
        for (int i = 0; i < kSpinnerSteps; ++i) {
            QColor spoke = foreground;
            const int age = (spinStep_ - i + kSpinnerSteps) % kSpinnerSteps;
            spoke.setAlphaF(spoke.alphaF() * (1.0 - 0.75 * age / kSpinnerSteps));
            painter.setPen(QPen(spoke, 1.4, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -kSpinnerSide * 0.25), QPointF(0, -kSpinnerSide / 2));
            painter.rotate(360.0 / kSpinnerSteps);
        }
        painter.restore();
        x += lead;
    }
    if (!symbol_.isEmpty()) return;
    painter.setFont(font);
    painter.setPen(foreground);
    painter.drawText(QRectF(x, shape.top(), textWidth + 2, shape.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
}

}  // namespace qv::design
