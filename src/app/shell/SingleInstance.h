#pragma once
// One running application per user: the first instance holds the lock beside
// a local socket named after the application id in the user's private
// runtime folder, and listens there; a later launch, also one at the same
// moment, hands its URLs to it and ends (see InstanceLock).
//
// Protocol: the client writes each URL as one UTF-8 line and closes. The
// listener takes only lines that are quorvel links (at most kMaxLineBytes
// each, at most kMaxLines per connection), only from a peer running as the
// same user, and drops the connection on anything else.
//
// Plain Unix sockets under the event loop's notifiers: Qt's local sockets
// would bring Qt Network (and the proxy library it links) into every start.

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/startup/InstanceLock.h"

class QSocketNotifier;

namespace qv::app::shell {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxLineBytes = 8192;
    static constexpr int kMaxLines = 16;

    // `socketName`: a bare name (placed in the runtime folder) or an absolute path.
    explicit SingleInstance(const QString& socketName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket of the application: "<runtime folder>/com.quorvel.app",
    // with a suffix for a profile set by QUORVEL_HOME.
    static QString defaultSocketName();
    // The runtime folder: $XDG_RUNTIME_DIR, else Qt's runtime location.
    static QString runtimeFolder();
    // A folder only this user may enter (owned by us, no group or other
    // access): the socket file is trusted only there.
    static bool isPrivateFolder(const QString& folder, QString* why = nullptr);
    // The arguments that are quorvel links.
    static QStringList linksAmong(const QStringList& arguments);
    static bool isLinkText(const QString& text);

    // What a launch does: it runs (listening for later launches, or on its
    // own where no socket can be made safely), or it handed its links to the
    // instance that holds the place, or that instance did not take them.
    enum class Launch { runs, handedOver, unanswered };
    Launch launch(const QStringList& links);

    // Hands the links to a running instance, in one try; true when one took
    // them (the caller then ends). An empty list asks it to show its window.
    bool forward(const QStringList& links, int timeoutMs = 2000);
    // Becomes the running instance; false when another holds the place
    // (`heldElsewhere`) or the socket can't be made safely (the application
    // then runs on its own, without forwarding).
    bool listen();
    bool listening() const;
    bool heldElsewhere() const { return heldElsewhere_; }
    QString socketPath() const { return path_; }

signals:
    // A later launch's links (possibly none: it asked to be shown).
    void linksReceived(const QStringList& links);

private:
    class Connection;
    // Writes the links to a connected socket, and closes it.
    static bool sendLinks(int fd, const QStringList& links);
    void accept();
    void take(const QByteArray& all);

    QString path_;
    startup::InstanceLock lock_;
    bool heldElsewhere_ = false;
    int listener_ = -1;
    QSocketNotifier* incoming_ = nullptr;
};

}  // namespace qv::app::shell
