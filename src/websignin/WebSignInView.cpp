#include "WebSignInView.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcWebSignIn, "quorvel.signin.web")

namespace qv::websignin {
namespace {

// A store that never reports the cookie would hold the sheet blank: load
// without it after this long (the server then asks to sign in).
constexpr int kCookieWaitMs = 4000;

// Hands each navigation, redirects included, to the decision, and opens no
// new windows.
class SignInPage : public QWebEnginePage {
public:
    using Decide = std::function<app::pages::NavigationDecision(const QUrl&)>;
    SignInPage(QWebEngineProfile* profile, Decide decide, std::function<void()> ended,
               std::function<void(const QUrl&)> refused, QObject* parent)
        : QWebEnginePage(profile, parent),
          decide_(std::move(decide)),
          ended_(std::move(ended)),
          refused_(std::move(refused)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        using app::pages::NavigationDecision;
        const NavigationDecision decision = decide_(url);
        if (decision == NavigationDecision::allow) return true;
        // Told after the refusal has been answered, never from inside it.
        if (decision == NavigationDecision::finish)
            QTimer::singleShot(0, this, [ended = ended_] { ended(); });
        else
            QTimer::singleShot(0, this, [refused = refused_, url] { refused(url); });
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    Decide decide_;
    std::function<void()> ended_;
    std::function<void(const QUrl&)> refused_;
};

}  // namespace

WebSignInView::WebSignInView(const QUrl& target, const std::optional<QNetworkCookie>& cookie,
                             std::function<app::pages::NavigationDecision(const QUrl&)> decide, QWidget* parent)
    : QWidget(parent), target_(target) {
    setObjectName(QStringLiteral("qv.webSignIn.view"));
    // No storage name: off the record, so nothing it keeps reaches the disk
    // or another view.
    profile_ = new QWebEngineProfile(this);
    view_ = new QWebEngineView(this);
    bool told = false;
    auto* page = new SignInPage(
        profile_, std::move(decide),
        [this, told]() mutable {
            if (told) return;
            told = true;
            emit connected();
        },
        [this](const QUrl& url) {
            qCInfo(lcWebSignIn) << "a navigation was refused: scheme" << url.scheme().left(20);
            emit refused(url);
        },
        view_);
    // The sheet says what failed, with advice and Retry, in the app's own words.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    view_->setPage(page);
    connect(view_, &QWebEngineView::loadFinished, this, &WebSignInView::pageLoaded);
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus) return;
        qCInfo(lcWebSignIn) << "the sign-in page did not load:" << info.errorString();
        failed_ = info.url();
        emit loadFailed();
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view_);

    cookieWait_ = new QTimer(this);
    cookieWait_->setSingleShot(true);
    connect(cookieWait_, &QTimer::timeout, this, [this] {
        qCWarning(lcWebSignIn) << "the session cookie did not reach the web profile; loading without it";
        startLoad();
    });
    if (!cookie) {
        startLoad();
        return;
    }
    auto* store = profile_->cookieStore();
    const QByteArray name = cookie->name();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, [this, name](const QNetworkCookie& added) {
        if (added.name() == name) startLoad();
    });
    // The origin makes the cookie host-only: it goes to the server's host alone.
    store->setCookie(*cookie, target_.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment));
    cookieWait_->start(kCookieWaitMs);
}

WebSignInView::~WebSignInView() {
    // The page goes before its profile.
    delete view_;
}

void WebSignInView::runScript(const QString& script) { view_->page()->runJavaScript(script); }

void WebSignInView::retry() {
    if (!loadStarted_) return startLoad();
    view_->load(failed_.isValid() ? failed_ : target_);
}

void WebSignInView::startLoad() {
    if (loadStarted_) return;
    loadStarted_ = true;
    cookieWait_->stop();
    view_->load(target_);
}

}  // namespace qv::websignin

QWidget* quorvel_web_sign_in_view(const QUrl& target, const qv::app::pages::SessionCookie* cookie,
                                  const std::function<qv::app::pages::NavigationDecision(const QUrl&)>& decide,
                                  QWidget* parent) {
    std::optional<QNetworkCookie> engineCookie;
    if (cookie) {
        engineCookie.emplace(cookie->name(), cookie->value());
        engineCookie->setDomain(cookie->domain());
        engineCookie->setPath(cookie->path());
        engineCookie->setExpirationDate(cookie->expirationDate());
        engineCookie->setHttpOnly(cookie->isHttpOnly());
        engineCookie->setSecure(cookie->isSecure());
    }
    return new qv::websignin::WebSignInView(target, engineCookie, decide, parent);
}
