#include "WidgetWindow.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "WidgetConfigDialog.h"

using namespace qv::app::widgets;
using qv::app::CarWidgetView;
using qv::app::WidgetFamily;

namespace {

WidgetFamily familyOf(WidgetSize size) {
    return size == WidgetSize::large    ? WidgetFamily::large
           : size == WidgetSize::medium ? WidgetFamily::medium
                                        : WidgetFamily::small;
}

constexpr int kDragSlop = 4;

}  // namespace

WidgetWindow::WidgetWindow(PlacedWidget widget)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnBottomHint), widget_(std::move(widget)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(widget_.kind == WidgetKind::controls ? QStringLiteral("Car & Controls") : QStringLiteral("Car"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    adopt(new CarWidgetView(familyOf(widget_.size), this));
    layout->addWidget(view_);
    applySize();
    if (widget_.x && widget_.y) move(*widget_.x, *widget_.y);
}

void WidgetWindow::setWidget(const PlacedWidget& widget) {
    const bool resized = widget.size != widget_.size;
    widget_ = widget;
    if (resized) {
        auto* layout = this->layout();
        CarWidgetView* previous = view_;
        auto* next = new CarWidgetView(familyOf(widget_.size), this);
        // The new card shows what the old one did until the next entry comes.
        next->setEntry(previous->entry());
        next->setQuickTiles(previous->quickTiles());
        next->setSystemScheme(previous->systemScheme());
        layout->replaceWidget(previous, next);
        adopt(next);
        previous->disconnect(this);
        previous->removeEventFilter(this);
        previous->hide();
        previous->deleteLater();
        widget_.width = 0;
        widget_.height = 0;
    }
    applySize();
}

void WidgetWindow::adopt(CarWidgetView* view) {
    view_ = view;
    view_->installEventFilter(this);
    connect(view_, &CarWidgetView::tileActivated, this, &WidgetWindow::tileActivated);
    connect(view_, &CarWidgetView::cardActivated, this, &WidgetWindow::cardActivated);
}

void WidgetWindow::switchSize() {
    if (widget_.kind != WidgetKind::battery) return;
    PlacedWidget next = widget_;
    next.size = widget_.size == WidgetSize::medium ? WidgetSize::small : WidgetSize::medium;
    setWidget(next);
    emit changed(widget_);
}

void WidgetWindow::applySize() {
    const QSize own = CarWidgetView::designSize(familyOf(widget_.size));
    resize(widget_.width > 0 ? widget_.width : own.width(), widget_.height > 0 ? widget_.height : own.height());
}

bool WidgetWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return QWidget::eventFilter(watched, event);
    // Dragging the card moves the window; a press that does not move is the card's.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            dragFrom_ = press->globalPosition().toPoint() - frameGeometry().topLeft();
            dragged_ = false;
        }
    } else if (event->type() == QEvent::MouseMove && dragFrom_) {
        auto* moveEvent = static_cast<QMouseEvent*>(event);
        const QPoint target = moveEvent->globalPosition().toPoint() - *dragFrom_;
        if (dragged_ || (target - pos()).manhattanLength() > kDragSlop) {
            dragged_ = true;
            move(target);
        }
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && dragFrom_) {
        dragFrom_.reset();
        if (dragged_) {
            widget_.x = pos().x();
            widget_.y = pos().y();
            emit changed(widget_);
            return true;  // a drag is no press on a tile
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WidgetWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Edit Widget…"), this, [this] {
        WidgetConfigDialog dialog(widget_, this);
        if (dialog.exec() != QDialog::Accepted) return;
        widget_.config = dialog.config();
        emit changed(widget_);
    });
    if (widget_.kind == WidgetKind::battery) {
        const bool medium = widget_.size == WidgetSize::medium;
        menu.addAction(medium ? QStringLiteral("Small") : QStringLiteral("Medium"), this, [this] { switchSize(); });
    }
    menu.addSeparator();
    QMenu* add = menu.addMenu(QStringLiteral("Add Widget"));
    add->addAction(QStringLiteral("Car \u00b7 Small"), this, [this] { emit addRequested(WidgetKind::battery, false); });
    add->addAction(QStringLiteral("Car \u00b7 Medium"), this, [this] { emit addRequested(WidgetKind::battery, true); });
    add->addAction(QStringLiteral("Car & Controls"), this, [this] { emit addRequested(WidgetKind::controls, false); });
    menu.addAction(QStringLiteral("Remove Widget"), this,
                   [this] { emit removeRequested(QString::fromStdString(widget_.id)); });
    menu.exec(event->globalPos());
}
