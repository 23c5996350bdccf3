#pragma once
// The application-wide notices the window's root listens to: a tapped alert
// notification ("qv.openAlerts"), the settings page replaying the intro
// ("qvShowIntro") and a wake or refresh the member started from the top bar
// ("quorvelUserRefresh"). Main thread only.

#include <QObject>

namespace qv::app::shell {

class RootNotices : public QObject {
    Q_OBJECT
public:
    static RootNotices& instance() {
        static RootNotices notices;
        return notices;
    }

    void postOpenAlerts() { emit openAlerts(); }
    void postShowIntro() { emit showIntro(); }
    void postUserRefresh() { emit userRefresh(); }

signals:
    void openAlerts();
    void showIntro();
    void userRefresh();

private:
    RootNotices() = default;
};

}  // namespace qv::app::shell
