#include "app/intro/IntroPager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <cmath>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/Motion.h"
#include "app/intro/IntroPiece.h"

namespace qv::app::pages {

namespace {
constexpr double kDragStart = 12;
constexpr double kSpringResponse = 0.42;
constexpr double kSpringDamping = 0.86;
constexpr int kGentleMs = 120;

double pagingSpring(qreal progress) {
    const double settle = design::motion::springSettleSeconds(kSpringResponse, kSpringDamping);
    return design::motion::springProgress(progress * settle, kSpringResponse, kSpringDamping);
}
}  // namespace

IntroPager::IntroPager(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("intro-pager"));
    connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        position_ = value.toDouble();
        place();
    });
    connect(&motion_, &QVariantAnimation::finished, this, [this] {
        settling_ = false;
        place();
    });
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { relayout(); });
}

IntroPager::~IntroPager() { qApp->removeEventFilter(this); }

void IntroPager::setPages(std::vector<IntroPiece*> pages) {
    pages_ = std::move(pages);
    for (auto* page : pages_) page->setParent(this);
    relayout();
    markActive();
}

IntroPiece* IntroPager::page(int index) const {
    return index >= 0 && index < int(pages_.size()) ? pages_[std::size_t(index)] : nullptr;
}

void IntroPager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void IntroPager::relayout() {
    const IntroMetrics next = introMetrics(width(), height(), design::AppearancePreference::instance().text());
    if (!(next == metrics_)) {
        metrics_ = next;
        for (auto* page : pages_) page->setMetrics(metrics_);
    }
    place();
}

void IntroPager::place() {
    const double w = metrics_.page.width();
    const double h = metrics_.page.height();
    const double offset = settling_ ? -position_ * w : drag_ - index_ * w;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const double x = offset + double(i) * w;
        pages_[i]->setGeometry(QRect(int(std::lround(x)), 0, int(std::ceil(w)), int(std::ceil(h))));
        // Pages wholly out of the strip's window stay hidden, so they cost nothing.
        pages_[i]->setVisible(x < width() && x + w > 0);
    }
}

void IntroPager::markActive() {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const bool active = int(i) == index_;
        design::setPageActive(pages_[i], active);
        pages_[i]->setActive(active);
    }
}

void IntroPager::goTo(int target) {
    target = clampIntroPage(target);
    if (target == index_) return;
    settle(target);
}

void IntroPager::settle(int target) {
    const double w = std::max(metrics_.page.width(), 1.0);
    const double from = settling_ ? position_ : index_ - drag_ / w;
    motion_.stop();
    drag_ = 0;
    const bool changed = target != index_;
    index_ = target;
    const bool gentle = gentle_ && gentle_();
    if (isVisible() && std::abs(from - target) > 1e-6) {
        settling_ = true;
        position_ = from;
        motion_.setStartValue(from);
        motion_.setEndValue(double(target));
        if (gentle) {
            motion_.setDuration(kGentleMs);
            motion_.setEasingCurve(QEasingCurve::Linear);
        } else {
            QEasingCurve spring;
            spring.setCustomType(&pagingSpring);
            motion_.setDuration(int(1000 * design::motion::springSettleSeconds(kSpringResponse, kSpringDamping)));
            motion_.setEasingCurve(spring);
        }
        motion_.start();
    } else {
        settling_ = false;
    }
    place();
    if (changed) {
        markActive();
        emit indexChanged(index_);
    }
}

void IntroPager::dragBy(double tx, double ty) {
    if (const auto offset = dragOffset(index_, tx, ty, metrics_.page.width())) {
        motion_.stop();
        settling_ = false;
        drag_ = *offset;
        place();
    }
}

void IntroPager::endDrag(double tx, double ty) {
    if (metrics_.page.width() <= 1) {
        drag_ = 0;
        place();
        return;
    }
    settle(dragEndPage(index_, tx, ty, metrics_.page.width()));
}

void IntroPager::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    qApp->installEventFilter(this);
}

void IntroPager::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

// The drag is watched over the whole strip, pages included, alongside their
// own clicks and scrolling: only once it has moved 12 points sideways does it
// take the pointer, so a click on a button inside a page stays a click.
bool IntroPager::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget))) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton) pressAt_ = at;
        dragging_ = false;
        return false;
    }
    if (!pressAt_) return false;
    const QPointF travel = at - *pressAt_;
    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton)) return false;
        if (!dragging_ && std::hypot(travel.x(), travel.y()) >= kDragStart) {
            dragging_ = true;
            // The press that began it is no click any more.
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setDown(false);
        }
        if (dragging_) dragBy(travel.x(), travel.y());
        return dragging_;
    }
    const bool dragged = dragging_;
    pressAt_.reset();
    dragging_ = false;
    if (dragged) endDrag(travel.x(), travel.y());
    return dragged;
}

}  // namespace qv::app::pages
