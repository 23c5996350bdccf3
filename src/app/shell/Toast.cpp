#include "app/shell/Toast.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <algorithm>
#include <cmath>

#include "app/design/Environment.h"
#include "app/design/Fonts.h"
#include "app/design/Motion.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"

namespace qv::app::shell {

namespace {
using namespace qv::design;

constexpr qreal kPadX = 15;
constexpr qreal kToastPadY = 11;
constexpr qreal kGap = 12;
constexpr qreal kTextSize = design::type::kBody;
constexpr qreal kDetailSize = design::type::kFootnote;
constexpr qreal kDetailGap = 2;
constexpr qreal kDetailOpacity = 0.72;
constexpr qreal kButtonHeight = 28;
constexpr qreal kButtonPadX = 11;
constexpr qreal kButtonWashOpacity = 0.16;
constexpr int kSideMargin = 18;
constexpr int kBottomGap = 14;
constexpr double kTransitionSeconds = 0.2;
constexpr qreal kShadowOpacity = 0.18;
constexpr qreal kShadowRadius = 9;
constexpr qreal kShadowDrop = 3;

QFont messageFont() { return themedFont(FontDesign::Default, kTextSize, QFont::Medium); }
QFont toastDetailFont() { return themedFont(FontDesign::Default, kDetailSize, QFont::Normal); }

qreal wrappedHeight(const QFont& font, const QWidget* widget, const QString& text, qreal width) {
    if (text.isEmpty()) return 0;
    return QFontMetricsF(font, widget)
        .boundingRect(QRectF(0, 0, std::max<qreal>(1, width), 1e6), Qt::TextWordWrap, text)
        .height();
}
QFont actionFont() { return themedFont(FontDesign::Default, kTextSize, QFont::Bold); }

QColor messageColor(bool isError) {
    if (isError) return design::pureWhite();
    return design::inverseInk().resolved();
}

QColor bannerFill(bool isError) {
    if (isError) return paletteRed().resolved();
    return design::titleInk().resolved();
}

qreal bannerRadius() {
    switch (currentAppearance()) {
        case Appearance::Space:
            return 9;
        case Appearance::Art:
            return 7;
        default:
            return 11;
    }
}

int transitionMs() {
    return static_cast<int>(std::lround(
        1000 * design::motion::animatedSeconds(kTransitionSeconds, SystemPrefs::instance().reduceMotion())));
}

// A soft shadow: layered rounded rectangles fading outwards.
void paintShadow(QPainter& painter, const QRectF& banner, qreal radius) {
    constexpr int kLayers = 9;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = kLayers; i >= 1; --i) {
        const qreal spread = kShadowRadius * i / kLayers;
        QColor color(0, 0, 0);
        color.setAlphaF(kShadowOpacity / kLayers * 1.6 * (1.0 - static_cast<qreal>(i - 1) / kLayers));
        painter.setBrush(color);
        painter.drawRoundedRect(banner.translated(0, kShadowDrop).adjusted(-spread, -spread, spread, spread),
                                radius + spread, radius + spread);
    }
    painter.restore();
}
}  // namespace

// ---- ToastActionButton --------------------------------------------------------

ToastActionButton::ToastActionButton(const QString& title, bool isError, QWidget* parent)
    : QAbstractButton(parent), isError_(isError) {
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
}

QSize ToastActionButton::sizeHint() const {
    const qreal width = QFontMetricsF(actionFont()).horizontalAdvance(text()) + 2 * kButtonPadX;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(kButtonHeight)};
}

void ToastActionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = messageColor(isError_);
    QColor wash = ink;
    wash.setAlphaF(ink.alphaF() * kButtonWashOpacity);
    const QRectF capsule = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.setFont(actionFont());
    painter.setPen(ink);
    painter.drawText(capsule, Qt::AlignCenter, text());
}

// ---- Toast ----------------------------------------------------------------------

Toast::Toast(ToastItem item, QWidget* parent) : QWidget(parent), item_(std::move(item)) {
    setAccessibleName(item_.text);
    setAccessibleDescription(item_.detail);
    repaintOnAppearanceChange(this);
    rebuildButton();
}

void Toast::setItem(ToastItem item) {
    item_ = std::move(item);
    setAccessibleName(item_.text);
    setAccessibleDescription(item_.detail);
    rebuildButton();
    update();
}

void Toast::rebuildButton() {
    if (button_) button_->deleteLater();
    button_ = nullptr;
    if (!item_.hasAction()) return;
    button_ = new ToastActionButton(*item_.actionTitle, item_.isError, this);
    const auto action = item_.action;
    connect(button_, &QAbstractButton::clicked, this, [action] { action(); });
    button_->resize(button_->sizeHint());
    button_->show();
    resizeEvent(nullptr);
}

int Toast::naturalBannerWidth() const {
    const qreal message = QFontMetricsF(messageFont(), this).horizontalAdvance(item_.text);
    const qreal detail = QFontMetricsF(toastDetailFont(), this).horizontalAdvance(item_.detail);
    qreal width = 2 * kPadX + std::ceil(std::max(message, detail)) + 1;
    if (button_) width += kGap + button_->sizeHint().width();
    return static_cast<int>(std::ceil(width));
}

qreal Toast::textHeightForWidth(qreal width) const {
    qreal height = wrappedHeight(messageFont(), this, item_.text, width);
    if (!item_.detail.isEmpty()) height += kDetailGap + wrappedHeight(toastDetailFont(), this, item_.detail, width);
    return height;
}

int Toast::bannerHeightForWidth(int width) const {
    qreal available = width - 2 * kPadX;
    if (button_) available -= kGap + button_->sizeHint().width();
    const qreal content = std::max(textHeightForWidth(available), button_ ? kButtonHeight : 0.0);
    return static_cast<int>(std::ceil(content + 2 * kToastPadY));
}

QRectF Toast::bannerRect() const {
    return QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
}

QRectF Toast::textRect() const {
    QRectF inner = bannerRect().adjusted(kPadX, kToastPadY, -kPadX, -kToastPadY);
    if (button_) inner.setRight(inner.right() - kGap - button_->width());
    return inner;
}

void Toast::resizeEvent(QResizeEvent*) {
    if (!button_) return;
    const QRectF banner = bannerRect();
    const QSize size = button_->sizeHint();
    button_->setGeometry(static_cast<int>(std::round(banner.right() - kPadX - size.width())),
                         static_cast<int>(std::round(banner.center().y() - size.height() / 2.0)), size.width(),
                         size.height());
}

void Toast::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF banner = bannerRect();
    const qreal radius = bannerRadius();
    paintShadow(painter, banner, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bannerFill(item_.isError));
    painter.drawRoundedRect(banner, radius, radius);
    // The message and its detail as one block, centred in the banner's height.
    const QRectF area = textRect();
    const qreal block = textHeightForWidth(area.width());
    QRectF line(area.left(), area.center().y() - block / 2, area.width(),
                wrappedHeight(messageFont(), this, item_.text, area.width()));
    QColor ink = messageColor(item_.isError);
    painter.setFont(messageFont());
    painter.setPen(ink);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, item_.text);
    if (item_.detail.isEmpty()) return;
    line.moveTop(line.bottom() + kDetailGap);
    line.setHeight(wrappedHeight(toastDetailFont(), this, item_.detail, area.width()));
    ink.setAlphaF(ink.alphaF() * kDetailOpacity);
    painter.setFont(toastDetailFont());
    painter.setPen(ink);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, item_.detail);
}

// ---- ToastOverlay ------------------------------------------------------------

ToastOverlay::ToastOverlay(QWidget* host) : QObject(host), host_(host) {
    host->installEventFilter(this);
    connect(&Environment::instance(), &Environment::barInsetsChanged, this, [this] {
        if (current_) place(current_);
    });
    connect(&Environment::instance(), &Environment::toastClearanceChanged, this, [this] {
        if (current_) place(current_);
    });
}

int ToastOverlay::leavingCount() const {
    return static_cast<int>(std::count_if(leaving_.begin(), leaving_.end(), [](const auto& t) { return !t.isNull(); }));
}

void ToastOverlay::setToast(std::optional<ToastItem> item) {
    if (!host_) return;
    const bool same = item && item_ && item->id == item_->id && current_;
    item_ = std::move(item);
    if (same) {
        current_->setItem(*item_);
        place(current_);
        return;
    }
    if (current_) animateOut(current_);
    current_ = nullptr;
    if (!item_) return;
    current_ = new Toast(*item_, host_);
    place(current_);
    current_->show();
    current_->raise();
    animateIn(current_);
}

QRect ToastOverlay::bannerGeometry() const {
    if (!host_ || !current_) return {};
    const int available = std::max(1, host_->width() - 2 * kSideMargin);
    const int width = std::min(current_->naturalBannerWidth(), available);
    const int height = current_->bannerHeightForWidth(width);
    const int bottom = host_->height() - (bottomBarInset(host_) + kBottomGap);
    QRect banner((host_->width() - width) / 2, bottom - height, width, height);
    for (const QRect& kept : keptClearOfToasts(host_))
        if (kept.intersects(banner)) banner.moveBottom(kept.top() - kBottomGap - 1);
    return banner;
}

void ToastOverlay::place(Toast* toast) {
    if (toast != current_) return;
    const QRect banner = bannerGeometry();
    const int m = Toast::kShadowMargin;
    toast->setGeometry(banner.adjusted(-m, -m, m, m));
    toast->raise();
}

void ToastOverlay::animateIn(Toast* toast) {
    const int ms = transitionMs();
    if (ms <= 0) return;
    auto* fade = new QGraphicsOpacityEffect(toast);
    fade->setOpacity(0);
    toast->setGraphicsEffect(fade);
    auto* group = new QParallelAnimationGroup(toast);
    auto* opacity = new QPropertyAnimation(fade, "opacity", group);
    opacity->setDuration(ms);
    opacity->setStartValue(0.0);
    opacity->setEndValue(1.0);
    opacity->setEasingCurve(QEasingCurve::OutCubic);
    auto* slide = new QPropertyAnimation(toast, "pos", group);
    slide->setDuration(ms);
    slide->setStartValue(QPoint(toast->x(), host_->height()));
    slide->setEndValue(toast->pos());
    slide->setEasingCurve(QEasingCurve::OutCubic);
    QPointer<Toast> guarded(toast);
    connect(group, &QParallelAnimationGroup::finished, toast, [this, guarded] {
        if (!guarded) return;
        guarded->setGraphicsEffect(nullptr);
        place(guarded);  // the host may have changed size meanwhile
    });
    toast->move(toast->x(), host_->height());
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void ToastOverlay::animateOut(Toast* toast) {
    const int ms = transitionMs();
    if (ms <= 0 || !toast->isVisible()) {
        toast->hide();
        toast->deleteLater();
        return;
    }
    leaving_.emplace_back(toast);
    std::erase_if(leaving_, [](const auto& t) { return t.isNull(); });
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* fade = new QGraphicsOpacityEffect(toast);
    fade->setOpacity(1);
    toast->setGraphicsEffect(fade);
    auto* group = new QParallelAnimationGroup(toast);
    auto* opacity = new QPropertyAnimation(fade, "opacity", group);
    opacity->setDuration(ms);
    opacity->setStartValue(1.0);
    opacity->setEndValue(0.0);
    opacity->setEasingCurve(QEasingCurve::InCubic);
    auto* slide = new QPropertyAnimation(toast, "pos", group);
    slide->setDuration(ms);
    slide->setStartValue(toast->pos());
    slide->setEndValue(QPoint(toast->x(), host_->height()));
    slide->setEasingCurve(QEasingCurve::InCubic);
    connect(group, &QParallelAnimationGroup::finished, toast, [toast] {
        toast->hide();
        toast->deleteLater();
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::Resize && current_) place(current_);
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::app::shell
