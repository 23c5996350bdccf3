#include "app/shell/NoticeToasts.h"

#include <algorithm>
#include <cmath>

#include "app/model/AppModel.h"
#include "app/shell/Toast.h"

namespace qv::app::shell {

NoticeToasts::NoticeToasts(AppModel& model, QWidget* host) : QObject(host), overlay_(new ToastOverlay(host)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &NoticeToasts::dismiss);
    connect(&model, &AppModel::noticePosted, this, &NoticeToasts::show);
    connect(&model, &AppModel::noticeWithdrawn, this, &NoticeToasts::dismiss);
}

void NoticeToasts::show(const Notice& notice) {
    current_ = notice;
    ToastItem item;
    item.text = QString::fromStdString(notice.text);
    item.detail = QString::fromStdString(notice.detail);
    item.isError = notice.kind == Notice::Kind::failure;
    if (!notice.actionTitle.empty() && notice.action) {
        item.actionTitle = QString::fromStdString(notice.actionTitle);
        item.action = [this, action = notice.action] {
            dismiss();
            action();
        };
    }
    if (notice.lasting) {
        if (!item.hasAction()) {
            item.actionTitle = QString::fromUtf8(kDismissTitle);
            item.action = [this] { dismiss(); };
        }
        timer_.stop();
    } else if (notice.seconds && std::isfinite(*notice.seconds)) {
        timer_.start(int(std::clamp(*notice.seconds, 0.0, 600.0) * 1000));
    } else {
        timer_.start(notice.kind == Notice::Kind::failure ? kFailureMs : kInfoMs);
    }
    overlay_->setToast(std::move(item));
}

void NoticeToasts::dismiss() {
    timer_.stop();
    current_.reset();
    overlay_->setToast(std::nullopt);
}

void NoticeToasts::windowChanged() {
    if (!current_) return;
    if (current_->lasting) {
        dismiss();
        return;
    }
    if (Toast* toast = overlay_->current()) toast->raise();
}

}  // namespace qv::app::shell
