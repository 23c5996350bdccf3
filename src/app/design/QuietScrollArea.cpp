#include "app/design/QuietScrollArea.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/design/Environment.h"
#include "app/design/FloatingRoom.h"
#include "app/design/Palette.h"
#include "app/design/ScrollAnchor.h"
#include "app/design/TextStyles.h"

namespace qv::design {

namespace {
constexpr int kThickness = 3;
constexpr int kEdgeGap = 3;
constexpr int kGrab = 4;  // extra width each side that still takes the pointer
constexpr int kShortest = 24;
constexpr double kRestingOpacity = 0.55;
}  // namespace

// The capsule itself: a small child over the right edge that follows the
// scroll position, and moves it when dragged.
class ScrollIndicator : public QWidget {
public:
    explicit ScrollIndicator(QScrollBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
        setCursor(Qt::ArrowCursor);
        setAttribute(Qt::WA_Hover);
        repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = mutedInk();
        if (!dragging_ && !underMouse()) ink.setAlphaF(ink.alphaF() * kRestingOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        const QRectF capsule((width() - kThickness) / 2.0, 0, kThickness, height());
        painter.drawRoundedRect(capsule, kThickness / 2.0, kThickness / 2.0);
    }
    void mousePressEvent(QMouseEvent* event) override {
        dragging_ = true;
        grabY_ = event->globalPosition().y();
        grabValue_ = bar_->value();
        update();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!dragging_ || !parentWidget()) return;
        // The track is the area's height less the capsule's own length.
        const double track = std::max(1, parentWidget()->height() - height() - 2 * kEdgeGap);
        const double perPixel = (bar_->maximum() - bar_->minimum()) / track;
        bar_->setValue(grabValue_ + static_cast<int>(std::lround((event->globalPosition().y() - grabY_) * perPixel)));
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        dragging_ = false;
        update();
    }

private:
    QScrollBar* bar_;
    bool dragging_ = false;
    double grabY_ = 0;
    int grabValue_ = 0;
};

QuietScrollArea::QuietScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    content->setAutoFillBackground(false);  // setWidget turns it on
    content->installEventFilter(this);

    indicator_ = new ScrollIndicator(verticalScrollBar(), this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &QuietScrollArea::placeIndicator);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &QuietScrollArea::placeIndicator);
    placeIndicator();
    connect(&Environment::instance(), &Environment::floatingControlChanged, this, [this](QWidget* region) {
        if (region->isAncestorOf(this)) followFloatingControl();
    });
}

bool QuietScrollArea::overflows() const { return verticalScrollBar()->maximum() > verticalScrollBar()->minimum(); }

QRect QuietScrollArea::indicatorRect() const {
    if (!overflows()) return {};
    const QScrollBar* bar = verticalScrollBar();
    const int view = viewport()->height();
    const int whole = view + bar->maximum() - bar->minimum();
    const int track = std::max(0, height() - 2 * kEdgeGap);
    const int length = std::clamp(track * view / std::max(1, whole), std::min(kShortest, track), track);
    const int travel = track - length;
    const int offset = travel * (bar->value() - bar->minimum()) / std::max(1, bar->maximum() - bar->minimum());
    return {width() - kEdgeGap - kThickness, kEdgeGap + offset, kThickness, length};
}

void QuietScrollArea::refit() {
    // The scroll area sizes its content when the view changes size, not when
    // the content's least size does: fit it here, as the view's size asks.
    QWidget* content = widget();
    if (!content || !widgetResizable()) return;
    const QSize view = viewport()->size();
    const QSize least = content->minimumSizeHint().expandedTo(content->minimumSize());
    const int width = std::max(view.width(), least.width());
    // The least height holds too, as the scroll area's own fit (after every
    // resize of the content) holds it: two fits that differ would resize the
    // content back and forth, laying every row out each time.
    const int height =
        std::max({view.height(), least.height(), content->hasHeightForWidth() ? content->heightForWidth(width) : 0});
    content->resize(QSize(width, height).boundedTo(content->maximumSize()));
}

void QuietScrollArea::placeIndicator() {
    const QRect shown = indicatorRect();
    indicator_->setVisible(!shown.isEmpty());
    if (shown.isEmpty()) return;
    indicator_->setGeometry(shown.adjusted(-kGrab, 0, kGrab, 0));
    indicator_->raise();
}

void QuietScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeIndicator();
    followFloatingControl();
}

void QuietScrollArea::moveEvent(QMoveEvent* event) {
    QScrollArea::moveEvent(event);
    followFloatingControl();
}

void QuietScrollArea::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    // An inner area moves in the window whenever the outer one scrolls: only
    // the outer one keeps the view in place.
    if (!insideAnotherScrollArea()) anchor();
    followFloatingControl();
}

ScrollAnchor* QuietScrollArea::anchor() {
    if (!anchor_) anchor_ = new ScrollAnchor(this);
    return anchor_;
}

bool QuietScrollArea::insideAnotherScrollArea() const {
    for (const QWidget* up = parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const QScrollArea*>(up)) return true;
    return false;
}

void QuietScrollArea::followFloatingControl() {
    QWidget* content = widget();
    if (!content) return;
    // The room goes on top of the content's own margins, whatever the page set them to.
    QMargins margins = content->contentsMargins();
    const int ownBelow = margins.bottom() - floatingRoom_;
    const int ownAbove = margins.top() - floatingRoomAbove_;
    const QMargins layoutMargins = content->layout() ? content->layout()->contentsMargins() : QMargins();
    const QRect control = insideAnotherScrollArea() ? QRect() : floatingControl(viewport());
    const int below = floatingControlRoom(viewport()->rect(), control, ownBelow + layoutMargins.bottom());
    const int above = floatingControlRoomAbove(viewport()->rect(), control, ownAbove + layoutMargins.top());
    if (below == floatingRoom_ && above == floatingRoomAbove_) return;
    margins.setBottom(ownBelow + below);
    margins.setTop(ownAbove + above);
    floatingRoom_ = below;
    floatingRoomAbove_ = above;
    settingRoom_ = true;
    content->setContentsMargins(margins);
    settingRoom_ = false;
}

bool QuietScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The content's own height changes (rows appear) move the range later
    // than its resize; place the capsule again once the range follows.
    if (watched == widget() && event->type() == QEvent::Resize) placeIndicator();
    // Its least size may have changed: fit it once its layout has settled.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        QMetaObject::invokeMethod(this, &QuietScrollArea::refit, Qt::QueuedConnection);
        // The layout's own bottom margin may have changed too.
        QMetaObject::invokeMethod(this, &QuietScrollArea::followFloatingControl, Qt::QueuedConnection);
    }
    // The page set the content's margins afresh: the room goes on top of them again.
    if (watched == widget() && event->type() == QEvent::ContentsRectChange && !settingRoom_ &&
        (floatingRoom_ > 0 || floatingRoomAbove_ > 0)) {
        floatingRoom_ = 0;
        floatingRoomAbove_ = 0;
        QMetaObject::invokeMethod(this, &QuietScrollArea::followFloatingControl, Qt::QueuedConnection);
    }
    return QScrollArea::eventFilter(watched, event);
}

void QuietScrollArea::keepPosition(int position) {
    const auto restore = [this, position] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        verticalScrollBar()->setValue(position);
    };
    restore();
    ++keepsPending_;
    QTimer::singleShot(0, this, [this, restore] {
        --keepsPending_;
        restore();
    });
}

}  // namespace qv::design
