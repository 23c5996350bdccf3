#pragma once
// The web sign-in's rules without a web view: where the sheet loads, the
// session cookie it carries, whether it must warn before sending it, and
// the decision over every navigation (the first load, links and redirects
// alike) that finishes the sheet when the server lands on its root with
// "tesla=connected".

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>
#include <string>

#include "app/accounts/SessionCookie.h"

namespace qv::app::pages {

// The address the sheet loads: `path` on the stored server. Only a
// server-relative path is taken ("/x", never "//host/x" nor an address of
// its own); none without a usable server address or for any other path.
std::optional<QUrl> signInTarget(const std::optional<std::string>& serverAddress, const QString& path);

enum class NavigationDecision { allow, finish, refuse };

// "refuse" for an address of any scheme but http and https (file:, data:,
// javascript:, …; "about:blank" is no load and goes on); "finish" for the
// server's own root ("/", same host) with a query item "tesla" whose value
// is exactly "connected"; every other navigation goes on.
NavigationDecision decideNavigation(const QUrl& url, const std::optional<std::string>& serverAddress);

// What the sheet says of a refused navigation: its scheme, never the address
// (a data: address carries a whole page).
QString refusedNavigationText(const QUrl& url);

// Why the web engine cannot start in this process, before anything of it is
// made: its sandbox does not run for root, and the engine then ends the whole
// process. None where it can start (not root, or the sandbox was turned off
// by whoever started the program: a "--no-sandbox" among the engine's flags
// or the program's arguments, or QTWEBENGINE_DISABLE_SANDBOX set). The
// problem is the reason under the sheet's heading, which names what failed:
// it does not repeat it.
std::optional<QString> webEngineStartProblem(unsigned effectiveUser, const QByteArray& engineFlags,
                                             bool sandboxDisabled);
// The same for this process, its arguments and its environment.
std::optional<QString> webEngineStartProblem();

// "ts_session" for the server's host only (no domain: host-only), path "/",
// for an hour from `now`, HttpOnly, and Secure over https. None without a
// value or a server host.
std::optional<SessionCookie> sessionCookieFor(const std::optional<std::string>& serverAddress,
                                              const std::optional<std::string>& value, const QDateTime& now);

// Plain http to a host other than this machine: the session would cross the
// network readable, so the member is asked first.
bool warnsBeforeSendingSession(const std::optional<std::string>& serverAddress);

}  // namespace qv::app::pages
