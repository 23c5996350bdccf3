#include "app/services/KeepAwake.h"

#include <QCoreApplication>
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

void sendUninhibit(const QDBusConnection& bus, uint cookie) {
    if (!bus.isConnected()) return;
    QDBusMessage message = call("UnInhibit");
    message << cookie;
    bus.send(message);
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
    // The answer may come after this object is gone (the view closed while
    // the service was answering): the watcher outlives it, so that the cookie
    // it brings is still given back.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), QCoreApplication::instance());
    QPointer<KeepAwake> self(this);
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
            [self, bus = bus_](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (!self) {
                    if (!reply.isError()) sendUninhibit(bus, reply.value());
                    return;
                }
                self->inhibitAnswered(reply.isError() ? std::nullopt : std::optional(reply.value()));
            });
}

void KeepAwake::inhibitAnswered(std::optional<uint> cookie) {
    asking_ = false;
    if (!cookie) return;  // no screen saver service: nothing to hold
    if (!wanted_) {
        uninhibit(*cookie);  // released while the hold was on its way
        return;
    }
    cookie_ = cookie;
    emit holdingChanged();
}

void KeepAwake::release() {
    wanted_ = false;
    if (!cookie_) return;
    uninhibit(*std::exchange(cookie_, std::nullopt));
    emit holdingChanged();
}

void KeepAwake::uninhibit(uint cookie) { sendUninhibit(bus_, cookie); }

}  // namespace qv::app
