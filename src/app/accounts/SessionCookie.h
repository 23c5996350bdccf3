#pragma once
// The session cookie the web sign-in's page carries, in plain Qt Core types:
// the application hands it to the web sign-in's module, which makes the web
// engine's cookie of it, so the application itself needs no network types.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace qv::app::pages {

class SessionCookie {
public:
    SessionCookie(QByteArray name, QByteArray value) : name_(std::move(name)), value_(std::move(value)) {}

    const QByteArray& name() const { return name_; }
    const QByteArray& value() const { return value_; }
    // Empty: host-only (the store takes the host from the origin it is given).
    const QString& domain() const { return domain_; }
    const QString& path() const { return path_; }
    const QDateTime& expirationDate() const { return expires_; }
    bool isHttpOnly() const { return httpOnly_; }
    bool isSecure() const { return secure_; }

    void setPath(const QString& path) { path_ = path; }
    void setExpirationDate(const QDateTime& expires) { expires_ = expires; }
    void setHttpOnly(bool on) { httpOnly_ = on; }
    void setSecure(bool on) { secure_ = on; }

private:
    QByteArray name_;
    QByteArray value_;
    QString domain_;
    QString path_;
    QDateTime expires_;
    bool httpOnly_ = false;
    bool secure_ = false;
};

}  // namespace qv::app::pages
