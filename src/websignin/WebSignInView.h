#pragma once
// The web view of the car maker's sign-in, in a module of its own: Qt WebEngine
// is the size of the rest of the program, so the application opens this
// module when the sign-in sheet is first shown rather than loading the engine
// at every start. The sheet around it (its title and "Done") stays in the
// application; this is only the page.
//
// An off-the-record profile per view (nothing outlives it, nothing of an
// earlier view shows), the session cookie set in that profile's store and
// waited for before the first load, no new windows, no error page of the
// engine's own (the sheet shows its failure), and every navigation —
// redirects too — handed to the application's decision: one it says ends the
// sign-in is not loaded and reports `connected`; one it refuses is not loaded
// and reports `refused`.

#include <QNetworkCookie>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/accounts/SessionCookie.h"
#include "app/accounts/SignInNavigation.h"

class QTimer;
class QWebEngineProfile;
class QWebEngineView;

namespace qv::websignin {

class WebSignInView : public QWidget {
    Q_OBJECT
public:
    WebSignInView(const QUrl& target, const std::optional<QNetworkCookie>& cookie,
                  std::function<app::pages::NavigationDecision(const QUrl&)> decide, QWidget* parent = nullptr);
    ~WebSignInView() override;

    Q_INVOKABLE void runScript(const QString& script);
    // Loads the address that failed again (the target before any load).
    Q_INVOKABLE void retry();

signals:
    // A navigation the application said ends the sign-in (not loaded).
    void connected();
    void pageLoaded(bool ok);
    // A load of the main page failed (not one that was stopped or refused).
    void loadFailed();
    // A navigation the application refused (not loaded).
    void refused(const QUrl& url);

private:
    void startLoad();

    QUrl target_;
    QUrl failed_;
    QWebEngineProfile* profile_;
    QWebEngineView* view_;
    QTimer* cookieWait_;
    bool loadStarted_ = false;
};

}  // namespace qv::websignin

// The module's one entry, looked up by name: a view for `target` carrying
// `cookie` (may be null), with `decide` deciding each navigation.
extern "C" Q_DECL_EXPORT QWidget* quorvel_web_sign_in_view(
    const QUrl& target, const qv::app::pages::SessionCookie* cookie,
    const std::function<qv::app::pages::NavigationDecision(const QUrl&)>& decide, QWidget* parent);
