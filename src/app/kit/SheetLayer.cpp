#include "app/kit/SheetLayer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "app/design/Palette.h"
#include "app/kit/SheetPresence.h"

namespace qv::design {

namespace {
constexpr qreal kDimOpacity = 0.32;
constexpr int kFocusChainGuard = 1000;  // a chain longer than this is not walked further

bool takesTabFocus(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}
}  // namespace

SheetLayer::SheetLayer(QWidget* over, QWidget* panel) : QWidget(over->window()), panel_(panel), owner_(over) {
    setObjectName(QStringLiteral("qv.sheetLayer"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    panel_->setParent(this);
    parentWidget()->installEventFilter(this);
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocusInside(now); });
    // Opened over the window itself, the sheet goes with it as its child.
    if (over != parentWidget()) connect(over, &QObject::destroyed, this, &SheetLayer::ownerGone);
    hide();
}

// The panel's controls give up the focus while the widget part of this layer
// deletes them, after the layer itself is gone: it must not hear that.
SheetLayer::~SheetLayer() { disconnect(focusWatch_); }

void SheetLayer::present() {
    focusBefore_ = QApplication::focusWidget();
    refit();
    show();
    raise();
    focusInside();
    emit SheetPresence::instance().changed(window());
}

void SheetLayer::focusInside() {
    QWidget* focus = initialFocus_ && takesTabFocus(initialFocus_) ? initialFocus_.data() : nullptr;
    if (!focus) {
        for (QWidget* child : panel_->findChildren<QWidget*>())
            if (takesTabFocus(child)) {
                focus = child;
                break;
            }
    }
    (focus ? focus : panel_)->setFocus(Qt::OtherFocusReason);
}

bool SheetLayer::topmost() const {
    if (!parentWidget()) return false;
    const auto& siblings = parentWidget()->children();
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
        if (auto* sheet = qobject_cast<SheetLayer*>(*it); sheet && sheet->isVisible() && !sheet->closing())
            return sheet == this;
    return false;
}

void SheetLayer::keepFocusInside(QWidget* now) {
    const auto strayed = [this](QWidget* focus) {
        if (closing_ || !isVisible() || !window()->isActiveWindow() || !topmost()) return false;
        // Another window (a menu, a picker the panel opened) has it by right.
        return !focus || (focus->window() == window() && !isAncestorOf(focus));
    };
    if (!strayed(now)) return;
    // Asked again once the event loop turns: a panel that hides its focused
    // control and shows the next screen's gets the new screen's first one.
    QTimer::singleShot(0, this, [this, strayed] {
        if (strayed(QApplication::focusWidget())) focusInside();
    });
}

void SheetLayer::close() {
    if (closing_) return;
    closing_ = true;
    hide();
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    // The focus goes back where it was before the sheet took it.
    if (focusBefore_ && focusBefore_->isVisible()) focusBefore_->setFocus(Qt::OtherFocusReason);
    emit SheetPresence::instance().changed(window());
    emit closed();
    deleteLater();
}

void SheetLayer::ownerGone() {
    if (orphaned_) return;
    orphaned_ = closing_ = true;
    // First, while they still know their owners: those opened from inside it.
    if (QWidget* window = parentWidget()) {
        for (auto* other : window->findChildren<SheetLayer*>(Qt::FindDirectChildrenOnly))
            if (other != this && other->owner_ && isAncestorOf(other->owner_)) other->ownerGone();
        window->removeEventFilter(this);
    }
    disconnect(focusWatch_);
    // Nothing of it can be pressed, and nothing it emits reaches anyone.
    setEnabled(false);
    hide();
    blockSignals(true);
    for (QObject* part : findChildren<QObject*>()) part->blockSignals(true);
    // Told once the event loop turns: the window itself may be going now.
    QMetaObject::invokeMethod(
        &SheetPresence::instance(),
        [stood = QPointer<QWidget>(window())] {
            if (stood) emit SheetPresence::instance().changed(stood);
        },
        Qt::QueuedConnection);
    deleteLater();
}

QRect SheetLayer::panelGeometry() const {
    const int roomWidth = std::max(1, width() - 2 * kMargin);
    const int roomHeight = std::max(1, height() - 2 * kMargin);
    // A panel may hint less than its least size (a scrolling body hints
    // little); placing it by the hint alone would push it off centre.
    const QSize hint = panel_->sizeHint().expandedTo(panel_->minimumSize());
    const int w = std::min(hint.width(), roomWidth);
    // A layout's height for a width leaves out the panel's own minimum, which
    // Qt enforces anyway: without it the panel would grow down past the middle.
    const int wanted = panel_->hasHeightForWidth() ? panel_->heightForWidth(w) : hint.height();
    const int h = std::min(std::max(wanted, panel_->minimumHeight()), roomHeight);
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

void SheetLayer::refit() {
    if (!parentWidget()) return;
    setGeometry(parentWidget()->rect());
    panel_->setGeometry(panelGeometry());
}

bool SheetLayer::event(QEvent* event) {
    // The panel's wanted size changed (its form filled in): fit it again.
    if (event->type() == QEvent::LayoutRequest && !isHidden()) refit();
    // The window's shortcuts act on what lies behind the sheet: they wait.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool SheetLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) refit();
    return QWidget::eventFilter(watched, event);
}

void SheetLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), pureBlack(int(255 * kDimOpacity)));
}

void SheetLayer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (dismissable_ && !panel_->geometry().contains(event->position().toPoint())) emit dismissRequested();
}

void SheetLayer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (dismissable_) emit dismissRequested();
        event->accept();
        return;
    }
    // Keys the panel left alone stop here: nothing behind the sheet takes them.
    event->accept();
}

// Tab walks the panel's controls and wraps around inside it.
bool SheetLayer::focusNextPrevChild(bool next) {
    QWidget* current = QApplication::focusWidget();
    if (!current || !isAncestorOf(current)) current = panel_;
    QWidget* candidate = current;
    for (int step = 0; step < kFocusChainGuard; ++step) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == current) break;
        if (isAncestorOf(candidate) && takesTabFocus(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

}  // namespace qv::design
