#include "app/page/RebuildWhenShown.h"

#include <QEvent>
#include <QWidget>
#include <utility>

#include "app/model/AppModel.h"

namespace qv::app {

RebuildWhenShown::RebuildWhenShown(QWidget* page, std::function<void()> rebuild)
    : QObject(page), page_(page), rebuild_(std::move(rebuild)) {
    page->installEventFilter(this);
}

RebuildWhenShown* RebuildWhenShown::refreshing(QWidget* piece, std::function<void()> refresh) {
    auto* rebuilds = new RebuildWhenShown(piece, {});
    rebuilds->rebuild_ = [rebuilds, refresh = std::move(refresh)] {
        refresh();
        rebuilds->rebuilt();
    };
    return rebuilds;
}

void RebuildWhenShown::followChanges(const AppModel& model) {
    model_ = &model;
    connect(&model, &AppModel::changeAnnounced, this, [this] {
        if (std::exchange(held_, false)) request();
    });
}

void RebuildWhenShown::request() {
    if (model_ && model_->announcingChange()) {
        held_ = true;
        return;
    }
    if (shownOnce_ && !page_->isVisible()) {
        outOfDate_ = true;
        return;
    }
    rebuild_();
}

void RebuildWhenShown::rebuilt() {
    outOfDate_ = false;
    ++count_;
}

bool RebuildWhenShown::eventFilter(QObject* watched, QEvent* event) {
    // Also when the page shows because what hid it (the window, a
    // full-window page above it) went.
    if (watched == page_ && event->type() == QEvent::Show) {
        shownOnce_ = true;
        if (outOfDate_) rebuild_();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::app
