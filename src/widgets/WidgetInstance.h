#pragma once
// One widget program per member and desktop session. The first start holds a
// lock beside its socket in the session's runtime folder and listens there
// (see InstanceLock); a later start finds the lock held and hands its
// message to the running program instead of showing the widgets a second time.

#include <QLocalServer>
#include <QObject>
#include <QString>

#include "app/startup/InstanceLock.h"

class WidgetInstance : public QObject {
    Q_OBJECT
public:
    // The socket: "<runtime folder>/com.quorvel.widgets" (per profile).
    static QString defaultSocketPath();

    explicit WidgetInstance(const QString& socketPath = defaultSocketPath(), QObject* parent = nullptr);

    // Becomes the running program, listening for later starts; false while
    // another program holds the place.
    bool claim();
    // Hands one line to the running program; false when none took it.
    bool handToRunning(const QByteArray& line) const;
    QString socketPath() const { return path_; }

signals:
    // A line a later start handed over ("sync": the store changed).
    void received(const QByteArray& line);

private:
    void accept();

    QString path_;
    qv::startup::InstanceLock lock_;
    QLocalServer server_;
};
