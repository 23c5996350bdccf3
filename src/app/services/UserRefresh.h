#pragma once
// Announces that a wake or a refresh the member asked for (the window's
// "Wake & read" and "Refresh") has succeeded and the model has reloaded, so
// that pages reload their own side data past their caches. One object for
// the process; signals only, on the main thread.

#include <QObject>

namespace qv::app {

class UserRefresh : public QObject {
    Q_OBJECT
public:
    static UserRefresh& instance();

signals:
    void reloaded();

private:
    UserRefresh() = default;
};

}  // namespace qv::app
