#include "app/design/ScrollAnchor.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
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
    // follows first, so a row that went above it does not pull it up. A
    // range that keeps the value waits for the layout pass to end, whose
    // rows are still on their way.
    connect(bar, &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (area_->verticalScrollBar()->value() > maximum)
            follow();
        else
            queueFollow();
    });
    remember();
}

void ScrollAnchor::addNotice(QWidget* row) {
    notices_.erase(std::remove(notices_.begin(), notices_.end(), nullptr), notices_.end());
    notices_.emplace_back(row);
    if (rememberedAtTop_) rememberedNotices_ = noticesShown();
}

int ScrollAnchor::viewTop() const { return content_ ? -content_->y() : 0; }

std::optional<int> ScrollAnchor::viewInWindow() const {
    if (!area_->isVisible()) return std::nullopt;
    return area_->viewport()->mapTo(area_->window(), QPoint(0, 0)).y();
}

bool ScrollAnchor::outgrown() const {
    const int least = content_->minimumSizeHint().expandedTo(content_->minimumSize()).height();
    const int wanted = content_->hasHeightForWidth() ? content_->heightForWidth(content_->width()) : 0;
    return content_->height() < std::max(least, wanted);
}

int ScrollAnchor::noticesShown() const {
    return int(std::count_if(notices_.begin(), notices_.end(), [this](const QPointer<QWidget>& notice) {
        return notice && content_ && notice->isVisibleTo(content_);
    }));
}

void ScrollAnchor::remember() {
    for (const Mark& mark : marks_)
        if (mark.widget) mark.widget->removeEventFilter(this);
    marks_.clear();
    if (content_ != area_->widget()) {
        if (content_) content_->removeEventFilter(this);
        content_ = area_->widget();
        if (content_) content_->installEventFilter(this);
    }
    rememberPosition();
    if (!content_) return;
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

void ScrollAnchor::rememberPosition() {
    const QScrollBar* bar = area_->verticalScrollBar();
    rememberedValue_ = bar->value();
    rememberedViewInWindow_ = viewInWindow();
    rememberedAtTop_ = bar->value() <= bar->minimum();
    rememberedNotices_ = noticesShown();
    rememberedTopMargin_ = content_ ? content_->contentsMargins().top() : 0;
}

void ScrollAnchor::keepMarks(std::size_t kept) {
    for (std::size_t i = kept + 1; i < marks_.size(); ++i)
        if (marks_[i].widget) marks_[i].widget->removeEventFilter(this);
    marks_.resize(kept + 1);
    for (Mark& mark : marks_) mark.top = topIn(mark.widget, content_);
    rememberPosition();
}

void ScrollAnchor::follow() {
    followQueued_ = false;
    if (!content_ || content_ != area_->widget()) return remember();
    // Laid out in a height it has outgrown: the area fits it next, and the
    // rows reach their places then.
    if (outgrown()) return;
    if (!followsRows_) return followViewOnly();
    // At the top, a notice that came and room the area made above its
    // content (for a floating control) are meant to be seen.
    if (rememberedAtTop_ &&
        (noticesShown() > rememberedNotices_ || content_->contentsMargins().top() != rememberedTopMargin_))
        return remember();
    const Mark* kept = nullptr;
    for (const Mark& mark : marks_)
        if (mark.widget && mark.widget->isVisible() && content_->isAncestorOf(mark.widget) && settled(mark.widget))
            kept = &mark;
        else
            break;
    if (!kept) return remember();
    const std::size_t keptIndex = std::size_t(kept - marks_.data());
    QScrollBar* bar = area_->verticalScrollBar();
    // The view moved in its window as much as what lies above it changed
    // (a banner over the page came or went): the content keeps its place on
    // the screen, at the top too, so the member's next click lands where aimed.
    const std::optional<int> view = viewInWindow();
    const int viewMoved = view && rememberedViewInWindow_ ? *view - *rememberedViewInWindow_ : 0;
    const int wanted = rememberedValue_ + topIn(kept->widget, content_) - kept->top + viewMoved;
    if (bar->value() != wanted) {
        moving_ = true;
        bar->setValue(wanted);
        moving_ = false;
    }
    // Past the end of a range still to grow: the marks wait for it. Else the
    // same rows stay the ones kept until the member scrolls: a row that
    // came under the top edge meanwhile is none the member looked at.
    if (bar->value() == wanted || wanted < bar->minimum()) keepMarks(keptIndex);
}

void ScrollAnchor::followViewOnly() {
    const std::optional<int> view = viewInWindow();
    if (view && rememberedViewInWindow_ && *view != *rememberedViewInWindow_) {
        moving_ = true;
        area_->verticalScrollBar()->setValue(rememberedValue_ + *view - *rememberedViewInWindow_);
        moving_ = false;
    }
    rememberPosition();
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
