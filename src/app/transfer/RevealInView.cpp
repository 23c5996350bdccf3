#include "app/transfer/RevealInView.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace qv::app::pages::transfer {
namespace {

constexpr const char* kWatchName = "qv.revealWatch";

// The tops of `heading`'s lines of text and its foot, in `content`'s
// coordinates, top down: where a view may start without cutting a line.
std::vector<int> lineEdges(const QWidget& heading, const QWidget& content) {
    std::vector<int> edges;
    const int top = heading.mapTo(&content, QPoint(0, 0)).y();
    edges.push_back(top);
    for (const QLabel* label : heading.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&heading)) continue;
        const int labelTop = label->mapTo(&content, QPoint(0, 0)).y();
        const int line = std::max(1, label->fontMetrics().lineSpacing());
        for (int y = labelTop; y < labelTop + label->height(); y += line) edges.push_back(y);
    }
    edges.push_back(top + heading.height());
    std::sort(edges.begin(), edges.end());
    return edges;
}

class RevealWatch : public QObject {
public:
    RevealWatch(QWidget* widget, const QWidget* heading, int margin)
        : QObject(widget), widget_(widget), heading_(heading), margin_(margin) {
        setObjectName(kWatchName);
        widget->installEventFilter(this);
        if (widget->isVisible()) revealSoon();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Show) revealSoon();
        return false;
    }

private:
    // Later: the sheet is fitted to its new screen first, and the layouts
    // settle, so the area's height is the one the member sees.
    void revealSoon() {
        QTimer::singleShot(0, this, [this] { reveal(); });
    }

    void reveal() {
        QScrollArea* area = nullptr;
        for (QWidget* up = widget_->parentWidget(); up && !area; up = up->parentWidget())
            area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->isVisible()) return;  // again when it shows
        QWidget* content = area->widget();
        if (content && content->layout()) content->layout()->activate();
        if (content) {
            QScrollBar* bar = area->verticalScrollBar();
            const QRect wanted(widget_->mapTo(content, QPoint(0, 0)), widget_->size());
            RevealPlace place{bar->value(), area->viewport()->height(), wanted, {}, margin_};
            if (heading_ && content->isAncestorOf(heading_)) place.headingLines = lineEdges(*heading_, *content);
            bar->setValue(revealScrollValue(place));
        }
        widget_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* widget_;
    QPointer<const QWidget> heading_;
    int margin_;
};

}  // namespace

void revealWhenShown(QWidget* widget, const QWidget* heading, int margin) { new RevealWatch(widget, heading, margin); }

bool revealPending(const QWidget* widget) {
    return widget->findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly) != nullptr;
}

int revealScrollValue(const RevealPlace& place) {
    // Its foot `margin` above the view's; a part taller than the view shows from its top.
    int value = std::max(place.current, place.wanted.bottom() + 1 + place.margin - place.viewHeight);
    value = std::min(value, std::max(place.current, place.wanted.top()));
    if (place.headingLines.empty() || value <= place.current) return value;
    const int headingTop = place.headingLines.front() - place.margin;
    if (value <= headingTop) return value;
    // Both do not fit: the view's top goes to the first line edge at or below
    // where it would stand, as long as the part stays whole.
    for (const int edge : place.headingLines)
        if (edge >= value && edge <= place.wanted.top()) return edge;
    return value;
}

}  // namespace qv::app::pages::transfer
