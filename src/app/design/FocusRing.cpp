#include "app/design/FocusRing.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "app/design/Palette.h"

namespace qv::design {

namespace {
constexpr auto kRadiusProperty = "qv.focusRadius";
constexpr auto kOwnFocusProperty = "qv.ownFocus";
constexpr auto kInsetsProperty = "qv.focusInsets";
const int kOutset = static_cast<int>(std::ceil(FocusRing::kGap + FocusRing::kWidth));

FocusRing* theRing = nullptr;

// The control's painted shape, in its own coordinates.
QRect shapeOf(const QWidget* control) {
    return control->rect().marginsRemoved(control->property(kInsetsProperty).value<QMargins>());
}

qreal radiusOf(const QWidget* control) {
    const QVariant radius = control->property(kRadiusProperty);
    if (!radius.isValid()) return FocusRing::kDefaultRadius;
    const qreal value = radius.toReal();
    const QRect shape = shapeOf(control);
    return value < 0 ? std::min(shape.width(), shape.height()) / 2.0 : value;
}

// A scroll area frames a whole page or sheet: a ring round it says nothing
// about which control the keys reach.
bool isScrollArea(const QObject* object) { return qobject_cast<const QScrollArea*>(object) != nullptr; }

bool wantsRing(const QWidget* control) {
    return control && control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus) &&
           !control->property(kOwnFocusProperty).toBool() && !isScrollArea(control);
}
}  // namespace

// The ring itself: a child of the control's window, above everything in it,
// cut where a scroll area's view ends.
class FocusRingOverlay : public QWidget {
public:
    explicit FocusRingOverlay(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("qv.focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void setRing(const QRect& ring, qreal radius) {
        ring_ = ring;
        radius_ = radius;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal half = FocusRing::kWidth / 2;
        const QRectF line = QRectF(ring_.translated(-pos())).adjusted(half, half, -half, -half);
        painter.setPen(QPen(QColor(accent()), FocusRing::kWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(line, radius_ - half, radius_ - half);
    }

private:
    QRect ring_;  // in the window's coordinates
    qreal radius_ = 0;
};

FocusRing::FocusRing() : QObject(qApp) {}

FocusRing& FocusRing::install() {
    if (!theRing) {
        theRing = new FocusRing;
        qApp->installEventFilter(theRing);
        connect(qApp, &QApplication::focusChanged, theRing, [] { theRing->follow(); });
    }
    return *theRing;
}

FocusRing* FocusRing::installed() { return theRing; }

void FocusRing::setRadius(QWidget* control, qreal radius) { control->setProperty(kRadiusProperty, radius); }

void FocusRing::setInsets(QWidget* control, const QMargins& insets) {
    control->setProperty(kInsetsProperty, QVariant::fromValue(insets));
}

int FocusRing::outset() { return kOutset; }

void FocusRing::setDrawsOwnFocus(QWidget* control, bool draws) { control->setProperty(kOwnFocusProperty, draws); }

QWidget* FocusRing::target() const { return overlay_ && overlay_->isVisible() ? target_.data() : nullptr; }

QRect FocusRing::ringRect() const {
    if (!target_) return {};
    const QRect shape = shapeOf(target_);
    return QRect(target_->mapTo(target_->window(), shape.topLeft()), shape.size())
        .adjusted(-kOutset, -kOutset, kOutset, kOutset);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (!keyboard_) {
                keyboard_ = true;
                follow();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (keyboard_) {
                keyboard_ = false;
                follow();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            // Scrolling moves an ancestor; the ring goes with it.
            if (target_ && std::any_of(watched_.begin(), watched_.end(),
                                       [watched](const QPointer<QWidget>& w) { return w == watched; }))
                place();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusRing::follow() {
    QWidget* focus = QApplication::focusWidget();
    QWidget* next = keyboard_ && wantsRing(focus) ? focus : nullptr;
    if (next != target_) {
        target_ = next;
        watchChain(next);
    }
    place();
}

void FocusRing::watchChain(QWidget* control) {
    watched_.clear();
    for (QWidget* link = control; link; link = link->parentWidget()) {
        watched_.append(link);
        if (link->isWindow()) break;
    }
}

void FocusRing::place() {
    if (!target_ || !wantsRing(target_)) {
        if (overlay_) overlay_->hide();
        return;
    }
    QWidget* window = target_->window();
    if (!overlay_ || overlay_->parentWidget() != window) {
        if (overlay_) overlay_->deleteLater();
        overlay_ = new FocusRingOverlay(window);
    }
    const QRect ring = ringRect();
    // Cut where the view of a scroll area around the control ends.
    QRect shown = ring;
    for (QWidget* link = target_->parentWidget(); link && link != window; link = link->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(link->parentWidget()); area && area->viewport() == link)
            shown &= QRect(link->mapTo(window, QPoint(0, 0)), link->size());
    }
    if (shown.isEmpty()) {
        overlay_->hide();
        return;
    }
    overlay_->setGeometry(shown);
    overlay_->setRing(ring, radiusOf(target_) + kOutset);
    overlay_->show();
    overlay_->raise();
}

}  // namespace qv::design
