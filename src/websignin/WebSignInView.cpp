#include "WebSignInView.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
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
    SignInPage(QWebEngineProfile* profile, std::function<bool(const QUrl&)> endsSignIn, std::function<void()> ended,
               QObject* parent)
        : QWebEnginePage(profile, parent), endsSignIn_(std::move(endsSignIn)), ended_(std::move(ended)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (!endsSignIn_(url)) return true;
        // Told after the refusal has been answered, never from inside it.
        QTimer::singleShot(0, this, [ended = ended_] { ended(); });
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    std::function<bool(const QUrl&)> endsSignIn_;
    std::function<void()> ended_;
};

}  // namespace

WebSignInView::WebSignInView(const QUrl& target, const std::optional<QNetworkCookie>& cookie,
                             std::function<bool(const QUrl&)> endsSignIn, QWidget* parent)
    : QWidget(parent), target_(target) {
    setObjectName(QStringLiteral("qv.webSignIn.view"));
    // No storage name: off the record, so nothing it keeps reaches the disk
    // or another view.
    profile_ = new QWebEngineProfile(this);
    view_ = new QWebEngineView(this);
    bool told = false;
    auto* page = new SignInPage(
        profile_, std::move(endsSignIn),
        [this, told]() mutable {
            if (told) return;
            told = true;
            emit connected();
        },
        view_);
    view_->setPage(page);
    connect(view_, &QWebEngineView::loadFinished, this, &WebSignInView::pageLoaded);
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

void WebSignInView::startLoad() {
    if (loadStarted_) return;
    loadStarted_ = true;
    cookieWait_->stop();
    view_->load(target_);
}

}  // namespace qv::websignin

QWidget* quorvel_web_sign_in_view(const QUrl& target, const qv::app::pages::SessionCookie* cookie,
                                  const std::function<bool(const QUrl&)>& endsSignIn, QWidget* parent) {
    std::optional<QNetworkCookie> engineCookie;
    if (cookie) {
        engineCookie.emplace(cookie->name(), cookie->value());
        engineCookie->setDomain(cookie->domain());
        engineCookie->setPath(cookie->path());
        engineCookie->setExpirationDate(cookie->expirationDate());
        engineCookie->setHttpOnly(cookie->isHttpOnly());
        engineCookie->setSecure(cookie->isSecure());
    }
    return new qv::websignin::WebSignInView(target, engineCookie, endsSignIn, parent);
}
