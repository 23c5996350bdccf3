#pragma once
// "Connect Tesla": the member's server inside the window, signed in with the
// member's session, so that the server can run the car maker's sign-in. An
// off-the-record web profile per sheet (nothing outlives it, nothing of an
// earlier sheet shows), the session cookie set in that profile's store and
// waited for before the first load, no new windows, and every navigation —
// redirects too — handed to `decideNavigation`: the server's root with
// "tesla=connected" is not loaded and closes the sheet.
//
//   ╭──────────────────────────────────────────╮
//   │ Connect Tesla                     [Done] │
//   │ ┌──────────────────────────────────────┐ │
//   │ │ the server's pages                   │ │
//   │ └──────────────────────────────────────┘ │
//   ╰──────────────────────────────────────────╯

#include <QUrl>
#include <functional>
#include <optional>
#include <string>

#include "app/kit/Sheet.h"

class QNetworkCookie;
class QTimer;
class QWebEngineProfile;
class QWebEngineView;

namespace qv::app::pages {

class WebSignInSheet : public design::SheetSurface {
    Q_OBJECT
public:
    // Loads `target` once the cookie (when there is one) is in the profile.
    WebSignInSheet(const QUrl& target, const std::optional<std::string>& serverAddress,
                   const std::optional<QNetworkCookie>& cookie, QWidget* parent = nullptr);
    ~WebSignInSheet() override;

    QSize sizeHint() const override;
    QWebEngineView* view() const { return view_; }
    QWebEngineProfile* profile() const { return profile_; }
    // Whether the first load has gone out (after the cookie landed).
    bool loadStarted() const { return loadStarted_; }
    // Runs a script in the shown page (tests press its buttons so).
    void runScript(const QString& script);

signals:
    // The server reported the account connected.
    void connected();
    // "Done", or connected: the sheet may close.
    void finished();
    // A page finished loading, or failed to.
    void pageLoaded(bool ok);

private:
    void startLoad();

    QUrl target_;
    QWebEngineProfile* profile_;
    QWebEngineView* view_;
    QTimer* cookieWait_;
    bool loadStarted_ = false;
};

}  // namespace qv::app::pages
