#pragma once
// "Connect Tesla": the member's server inside the window, signed in with the
// member's session, so that the server can run the car maker's sign-in. The
// page itself is the web sign-in module's view (opened when the first sheet
// is shown, so the web engine is not loaded at every start): an
// off-the-record profile per sheet, the session cookie set in that profile's
// store and waited for before the first load, no new windows, and every
// navigation — redirects too — handed to `decideNavigation`: the server's
// root with "tesla=connected" is not loaded and closes the sheet; an address
// of another scheme than http(s) is not loaded and the sheet says so. A page
// that fails to load gives the sheet's own failure with Retry, not the
// engine's error page. Without the module, or where the engine cannot start
// (as root with its sandbox on, where it would end the whole program), the
// sheet says so in the page's place and offers the sign-in in the browser;
// once pressed, it says where the sign-in went and shows its address to
// copy, since a desktop may start no browser and say nothing.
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

class QVBoxLayout;

namespace qv::design {
class FailureNote;
class StyledLabel;
}  // namespace qv::design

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
    // The page failed to load; the sheet shows its failure with Retry.
    void loadFailed();
    // A navigation of another scheme than http(s) was not loaded.
    void navigationRefused(const QString& scheme);
    // "Open in Browser": the sign-in goes on outside the sheet.
    void handedToBrowser();

private slots:
    void showLoadFailure();
    void showRefused(const QUrl& url);

private:
    void showCannotOpen(QVBoxLayout* column, const QString& problem, const QUrl& target);
    void openInBrowser(QVBoxLayout* column, const QUrl& target);

    QWidget* page_ = nullptr;
    design::FailureNote* refusedNote_ = nullptr;
    design::FailureNote* loadFailure_ = nullptr;
    design::StyledLabel* browserNote_ = nullptr;
};

}  // namespace qv::app::pages
