#pragma once
// App-wide notices between the shell and the pages, in place of a
// notification centre: one object, signals only, main thread.
//
//   connect(&ShellNotices::instance(), &ShellNotices::userRefresh, page, [..] { reload(force); });
//
// - userRefresh: a wake or refresh that the member started in the top bar has
//   succeeded and the model has reloaded; pages reload their own side data.
// - showIntro: the intro should be shown again.
// - openAlerts: the alerts page should be shown (a tapped alert).

#include <QObject>

namespace qv::app::shell {

class ShellNotices : public QObject {
    Q_OBJECT
public:
    static ShellNotices& instance();

signals:
    void userRefresh();
    void showIntro();
    void openAlerts();

private:
    ShellNotices() = default;
};

}  // namespace qv::app::shell
