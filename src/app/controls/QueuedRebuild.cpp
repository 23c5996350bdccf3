#include "app/controls/QueuedRebuild.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace qv::app::pages {

namespace {

constexpr int kRebuildWhilePressedMs = 200;

}  // namespace

QueuedRebuild::QueuedRebuild(QWidget* page, std::function<void()> rebuild)
    : QObject(page), page_(page), rebuild_(std::move(rebuild)) {}

void QueuedRebuild::schedule() {
    if (queued_) return;
    queued_ = true;
    QPointer<QueuedRebuild> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        if (QApplication::mouseButtons() != Qt::NoButton && self->page_->isVisible()) {
            QTimer::singleShot(kRebuildWhilePressedMs, self, [self] {
                if (!self) return;
                self->queued_ = false;
                self->schedule();
            });
            return;
        }
        self->queued_ = false;
        self->rebuild_();
    });
}

}  // namespace qv::app::pages
