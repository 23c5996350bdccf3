#include "app/accounts/SignInNavigation.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QUrlQuery>

namespace qv::app::pages {
namespace {

constexpr int kCookieSeconds = 3600;
constexpr qsizetype kShownSchemeLength = 20;

std::optional<QUrl> serverUrl(const std::optional<std::string>& address) {
    if (!address) return std::nullopt;
    QUrl url(QString::fromStdString(*address), QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // An address literal: 127.0.0.0/8, ::1, or 127.0.0.0/8 mapped into IPv6.
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

}  // namespace

std::optional<QUrl> signInTarget(const std::optional<std::string>& serverAddress, const QString& path) {
    const auto base = serverUrl(serverAddress);
    if (!base || base->host().isEmpty()) return std::nullopt;
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//"))) return std::nullopt;
    if (path.contains(QLatin1Char('\\'))) return std::nullopt;
    const QUrl relative(path, QUrl::StrictMode);
    if (!relative.isValid() || !relative.isRelative()) return std::nullopt;
    QUrl target = base->resolved(relative);
    if (target.host() != base->host() || target.scheme() != base->scheme()) return std::nullopt;
    return target;
}

NavigationDecision decideNavigation(const QUrl& url, const std::optional<std::string>& serverAddress) {
    if (url.isEmpty()) return NavigationDecision::allow;
    const QString scheme = url.scheme().toLower();
    if (!scheme.isEmpty() && scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        const bool blank = scheme == QLatin1String("about") && url.path() == QLatin1String("blank");
        return blank ? NavigationDecision::allow : NavigationDecision::refuse;
    }
    const auto server = serverUrl(serverAddress);
    const QString host = url.host();
    if (!server) {
        if (!host.isEmpty()) return NavigationDecision::allow;
    } else {
        const QString serverHost = server->host();
        if (host.isEmpty() != serverHost.isEmpty()) return NavigationDecision::allow;
        if (host != serverHost) return NavigationDecision::allow;
    }
    if (url.path() != QLatin1String("/")) return NavigationDecision::allow;
    if (!url.hasQuery()) return NavigationDecision::allow;
    const QUrlQuery query(url);
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (name != QLatin1String("tesla") || value != QLatin1String("connected")) continue;
        // "tesla" alone carries no value; QUrlQuery reads it as empty, which
        // never equals "connected".
        return NavigationDecision::finish;
    }
    return NavigationDecision::allow;
}

std::optional<SessionCookie> sessionCookieFor(const std::optional<std::string>& serverAddress,
                                              const std::optional<std::string>& value, const QDateTime& now) {
    const auto server = serverUrl(serverAddress);
    if (!server || server->host().isEmpty() || !value || value->empty()) return std::nullopt;
    SessionCookie cookie(QByteArrayLiteral("ts_session"), QByteArray::fromStdString(*value));
    cookie.setPath(QStringLiteral("/"));
    cookie.setExpirationDate(now.addSecs(kCookieSeconds));
    cookie.setHttpOnly(true);
    cookie.setSecure(server->scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0);
    return cookie;
}

bool warnsBeforeSendingSession(const std::optional<std::string>& serverAddress) {
    const auto server = serverUrl(serverAddress);
    if (!server) return false;
    return server->scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && !isLoopbackHost(server->host());
}

QString refusedNavigationText(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // A scheme is letters, digits, "+", "-" and "."; anything longer is cut.
    const QString shown = scheme.left(kShownSchemeLength);
    return QStringLiteral(
               "The sign-in tried to open a \u201c%1:\u201d address. Only web pages (http and https) "
               "open here, so it was not opened.")
        .arg(shown);
}

std::optional<QString> webEngineStartProblem(unsigned effectiveUser, const QByteArray& engineFlags,
                                             bool sandboxDisabled) {
    if (effectiveUser != 0 || sandboxDisabled) return std::nullopt;
    if (engineFlags.simplified().split(' ').contains(QByteArrayLiteral("--no-sandbox"))) return std::nullopt;
    // The reason under the sheet's "can't open here" heading: it does not say that again.
    return QStringLiteral(
        "Quorvel is running as the system administrator (root), where its web view does not start. "
        "Open the sign-in in your browser instead, or start Quorvel as your own user.");
}

std::optional<QString> webEngineStartProblem() {
    // The engine takes its flags from the program's arguments as well.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const QString& argument : QCoreApplication::arguments()) flags += ' ' + argument.toLocal8Bit();
    return webEngineStartProblem(::geteuid(), flags, qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
}

}  // namespace qv::app::pages
