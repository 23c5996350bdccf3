#include "app/services/KeepAwake.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <utility>

namespace qv::app {
namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
constexpr const char* kAppName = "Quorvel";

QDBusMessage call(const char* method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, QString::fromLatin1(method));
}

}  // namespace

KeepAwake::KeepAwake(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {}

KeepAwake::~KeepAwake() {
    wanted_ = false;
    if (cookie_) uninhibit(*cookie_);
}

void KeepAwake::hold() {
    wanted_ = true;
    if (cookie_ || asking_ || !bus_.isConnected()) return;
    asking_ = true;
    QDBusMessage message = call("Inhibit");
    message << QString::fromLatin1(kAppName) << QString::fromLatin1(kReason);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        asking_ = false;
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError()) return;  // no screen saver service: nothing to hold
        if (!wanted_) {
            uninhibit(reply.value());  // released while the hold was on its way
            return;
        }
        cookie_ = reply.value();
        emit holdingChanged();
    });
}

void KeepAwake::release() {
    wanted_ = false;
    if (!cookie_) return;
    uninhibit(*std::exchange(cookie_, std::nullopt));
    emit holdingChanged();
}

void KeepAwake::uninhibit(uint cookie) {
    if (!bus_.isConnected()) return;
    QDBusMessage message = call("UnInhibit");
    message << cookie;
    bus_.send(message);
}

}  // namespace qv::app
