#pragma once
// The window's notices as toasts: what the model posts (`noticePosted`),
// over the bottom edge of whatever the window shows, the sign-in page
// included. A notice leaves by itself after a few seconds; a lasting one
// ("Your session ended. Sign in again.") stays until the member dismisses it
// or the window moves on to another gate. A newer notice replaces the one
// on screen.

#include <QObject>
#include <QTimer>
#include <optional>

#include "app/model/Notice.h"

class QWidget;

namespace qv::app {
class AppModel;
}

namespace qv::app::shell {

class ToastOverlay;

class NoticeToasts : public QObject {
    Q_OBJECT
public:
    static constexpr int kInfoMs = 4000;
    static constexpr int kFailureMs = 7000;
    static constexpr const char* kDismissTitle = "OK";

    NoticeToasts(AppModel& model, QWidget* host);

    void show(const Notice& notice);
    void dismiss();
    // The window shows another gate: a lasting notice has done its work, any
    // other stays on top of the new content.
    void windowChanged();

    const std::optional<Notice>& current() const { return current_; }
    ToastOverlay* overlay() const { return overlay_; }
    bool leavesBySelf() const { return timer_.isActive(); }

private:
    ToastOverlay* overlay_;
    QTimer timer_;
    std::optional<Notice> current_;
};

}  // namespace qv::app::shell
