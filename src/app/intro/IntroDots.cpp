#include "app/intro/IntroDots.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

#include "app/design/Motion.h"
#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/intro/IntroPaging.h"
#include "app/intro/IntroTexts.h"

namespace qv::app::pages {

namespace {
constexpr qreal kDotsDot = 7;
constexpr qreal kCurrent = 20;
constexpr qreal kDotsGap = 7;
constexpr double kOtherOpacity = 0.4;
constexpr int kSlideMs = 300;

// The dots as a slider over the pages, 1 to 8, that steps one page at a time.
class DotsAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit DotsAccessible(IntroDots* dots) : QAccessibleWidget(dots, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction(), setFocusAction()}; }
    void doAction(const QString& action) override {
        if (action == increaseAction())
            emit dots()->pageRequested(dots()->index() + 1);
        else if (action == decreaseAction())
            emit dots()->pageRequested(dots()->index() - 1);
        else
            QAccessibleWidget::doAction(action);
    }

    QVariant currentValue() const override { return dots()->index() + 1; }
    void setCurrentValue(const QVariant& value) override {
        bool number = false;
        const int page = value.toInt(&number);
        if (number) emit dots()->pageRequested(page - 1);
    }
    QVariant maximumValue() const override { return kIntroPageCount; }
    QVariant minimumValue() const override { return 1; }
    QVariant minimumStepSize() const override { return 1; }

private:
    IntroDots* dots() const { return static_cast<IntroDots*>(widget()); }
};

QAccessibleInterface* dotsAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(IntroDots::staticMetaObject.className())) return nullptr;
    if (auto* dots = qobject_cast<IntroDots*>(object)) return new DotsAccessible(dots);
    return nullptr;
}
}  // namespace

IntroDots::IntroDots(QWidget* parent) : QWidget(parent) {
    static const bool registered = [] {
        QAccessible::installFactory(&dotsAccessible);
        return true;
    }();
    (void)registered;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Reached with Tab, so the arrow keys and a screen reader can page.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(introDotsLabel(0));
    motion_.setStartValue(0.0);
    motion_.setEndValue(1.0);
    motion_.setDuration(kSlideMs);
    motion_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
    design::repaintOnAppearanceChange(this);
}

void IntroDots::setIndex(int index, bool animated) {
    if (index == index_) return;
    from_ = index_;
    index_ = index;
    setAccessibleName(introDotsLabel(index));
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, index + 1);
        QAccessible::updateAccessibility(&change);
    }
    motion_.stop();
    progress_ = 1;
    if (animated) motion_.start();
    update();
}

void IntroDots::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            emit pageRequested(index_ + 1);
            return;
        case Qt::Key_Left:
        case Qt::Key_Down:
            emit pageRequested(index_ - 1);
            return;
        case Qt::Key_Home:
            emit pageRequested(0);
            return;
        case Qt::Key_End:
            emit pageRequested(kIntroPageCount - 1);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

QSize IntroDots::sizeHint() const {
    return {int(kCurrent + (kIntroPageCount - 1) * (kDotsDot + kDotsGap)), int(kDotsDot)};
}

void IntroDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal total = kCurrent + (kIntroPageCount - 1) * (kDotsDot + kDotsGap);
    qreal x = (width() - total) / 2;
    const qreal y = (height() - kDotsDot) / 2;
    for (int i = 0; i < kIntroPageCount; ++i) {
        // Each dot's share of the long capsule, moving from the old page to the new.
        double share = 0;
        if (i == index_) share = progress_;
        if (i == from_ && from_ != index_) share = 1 - progress_;
        const qreal w = kDotsDot + (kCurrent - kDotsDot) * share;
        QColor fill = design::motion::mix(
            design::intro::ink(),
            [] {
                QColor other = design::intro::dot();
                other.setAlphaF(other.alphaF() * kOtherOpacity);
                return other;
            }(),
            share);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(x, y, w, kDotsDot), kDotsDot / 2, kDotsDot / 2);
        x += w + kDotsGap;
    }
}

}  // namespace qv::app::pages
