#include "app/transfer/RevealInView.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QTimer>

namespace qv::app::pages::transfer {
namespace {

class RevealWatch : public QObject {
public:
    RevealWatch(QWidget* widget, int margin) : QObject(widget), widget_(widget), margin_(margin) {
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
        if (QWidget* content = area->widget(); content && content->layout()) content->layout()->activate();
        area->ensureWidgetVisible(widget_, 0, margin_);
        widget_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* widget_;
    int margin_;
};

}  // namespace

void revealWhenShown(QWidget* widget, int margin) { new RevealWatch(widget, margin); }

}  // namespace qv::app::pages::transfer
