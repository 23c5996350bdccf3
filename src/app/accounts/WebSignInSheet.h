#pragma once
// "Connect Tesla": the member's server inside the window, signed in with the
// member's session, so that the server can run the car maker's sign-in. The
// page itself is the web sign-in module's view (opened when the first sheet
// is shown, so the web engine is not loaded at every start): an
// off-the-record profile per sheet, the session cookie set in that profile's
// store and waited for before the first load, no new windows, and every
// navigation — redirects too — handed to `decideNavigation`: the server's
// root with "tesla=connected" is not loaded and closes the sheet. Without the
// module the sheet says so in the page's place.
//
//   ╭──────────────────────────────────────────╮
//   │ Connect Tesla                     [Done] │
//   │ ┌──────────────────────────────────────┐ │
//   │ │ the server's pages                   │ │
//   │ └──────────────────────────────────────┘ │
//   ╰──────────────────────────────────────────╯

#include <QUrl>
#include <optional>
#include <string>

#include "app/accounts/SessionCookie.h"
#include "app/kit/Sheet.h"

namespace qv::app::pages {

class WebSignInSheet : public design::SheetSurface {
    Q_OBJECT
public:
    // Loads `target` once the cookie (when there is one) is in the profile.
    WebSignInSheet(const QUrl& target, const std::optional<std::string>& serverAddress,
                   const std::optional<SessionCookie>& cookie, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The page, or null when the web sign-in module could not be opened.
    QWidget* page() const { return page_; }
    // Runs `script` in the page (tests press the local server's buttons).
    void runScript(const QString& script);

signals:
    // The server reported the account connected.
    void connected();
    // "Done", or connected: the sheet may close.
    void finished();
    void pageLoaded(bool ok);

private:
    QWidget* page_ = nullptr;
};

}  // namespace qv::app::pages
