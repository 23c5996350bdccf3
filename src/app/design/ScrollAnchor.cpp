#include "app/design/ScrollAnchor.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <limits>

namespace qv::design {

namespace {
// Deep enough for a card's row in a page column; a guard against a chain
// that never ends.
constexpr int kDeepest = 24;

int topIn(const QWidget* widget, const QWidget* content) { return widget->mapTo(content, QPoint(0, 0)).y(); }

// Lies within its parent: not a picture being slid inside a clip (an
// opening section, an inner scroller), whose moves are no layout's.
bool settled(const QWidget* widget) {
    return widget->parentWidget() && widget->parentWidget()->rect().contains(widget->geometry());
}

// The first shown child that reaches below the line: the one under it, or
// the next one down when the line falls in a gap between rows.
QWidget* firstChildReaching(const QWidget* parent, const QWidget* content, int line) {
    QWidget* best = nullptr;
    int bestTop = std::numeric_limits<int>::max();
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisible()) continue;
        const int top = topIn(child, content);
        if (top + child->height() <= line || top >= bestTop) continue;
        best = child;
        bestTop = top;
    }
    return best;
}

}  // namespace

ScrollAnchor::ScrollAnchor(QScrollArea* area) : QObject(area), area_(area) {
    QScrollBar* bar = area_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] {
        if (!moving_) remember();
    });
    // Told before the bar clamps its value to a shorter range: the view
    // follows first, so a row that went above it does not pull it up.
    connect(bar, &QScrollBar::rangeChanged, this, &ScrollAnchor::follow);
    remember();
}

int ScrollAnchor::viewTop() const { return content_ ? -content_->y() : 0; }

void ScrollAnchor::remember() {
    for (const Mark& mark : marks_)
        if (mark.widget) mark.widget->removeEventFilter(this);
    marks_.clear();
    if (content_ != area_->widget()) {
        if (content_) content_->removeEventFilter(this);
        content_ = area_->widget();
        if (content_) content_->installEventFilter(this);
    }
    const QScrollBar* bar = area_->verticalScrollBar();
    rememberedValue_ = bar->value();
    if (!content_ || bar->value() <= bar->minimum()) return;
    const int line = viewTop();
    const QWidget* parent = content_;
    for (int depth = 0; depth < kDeepest; ++depth) {
        QWidget* child = firstChildReaching(parent, content_, line);
        if (!child) break;
        marks_.push_back({child, topIn(child, content_)});
        // A row moved by its own parent's layout says so with a move.
        child->installEventFilter(this);
        parent = child;
    }
}

void ScrollAnchor::follow() {
    followQueued_ = false;
    if (!content_ || content_ != area_->widget()) return remember();
    const Mark* kept = nullptr;
    for (const Mark& mark : marks_)
        if (mark.widget && mark.widget->isVisible() && content_->isAncestorOf(mark.widget) && settled(mark.widget))
            kept = &mark;
        else
            break;
    if (!kept) return remember();
    QScrollBar* bar = area_->verticalScrollBar();
    const int wanted = rememberedValue_ + topIn(kept->widget, content_) - kept->top;
    if (bar->value() != wanted) {
        moving_ = true;
        bar->setValue(wanted);
        moving_ = false;
    }
    // Past the end of a range still to grow: the marks wait for it.
    if (bar->value() == wanted || wanted < bar->minimum()) remember();
}

void ScrollAnchor::queueFollow() {
    if (followQueued_) return;
    followQueued_ = true;
    QMetaObject::invokeMethod(this, &ScrollAnchor::follow, Qt::QueuedConnection);
}

bool ScrollAnchor::eventFilter(QObject* watched, QEvent* event) {
    // The content's layout runs on this request; the view follows once it has.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) queueFollow();
    if (watched != content_ && event->type() == QEvent::Move) queueFollow();
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::design
