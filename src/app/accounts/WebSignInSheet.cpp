#include "app/accounts/WebSignInSheet.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QNetworkCookie>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "app/accounts/SignInNavigation.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"

Q_LOGGING_CATEGORY(lcWebSignIn, "quorvel.signin.web")

namespace qv::app::pages {
namespace {

constexpr QSize kSheetMinimum(560, 620);
// A store that never reports the cookie would hold the sheet blank: load
// without it after this long (the server then asks to sign in).
constexpr int kCookieWaitMs = 4000;

// Decides each navigation, redirects included, and opens no new windows.
class SignInPage : public QWebEnginePage {
public:
    SignInPage(QWebEngineProfile* profile, std::optional<std::string> serverAddress, std::function<void()> connected,
               QObject* parent)
        : QWebEnginePage(profile, parent), serverAddress_(std::move(serverAddress)), connected_(std::move(connected)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (decideNavigation(url, serverAddress_) == NavigationDecision::allow) return true;
        // Told after the refusal has been answered, never from inside it.
        QTimer::singleShot(0, this, [done = connected_] { done(); });
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    std::optional<std::string> serverAddress_;
    std::function<void()> connected_;
};

}  // namespace

WebSignInSheet::WebSignInSheet(const QUrl& target, const std::optional<std::string>& serverAddress,
                               const std::optional<QNetworkCookie>& cookie, QWidget* parent)
    : SheetSurface(parent), target_(target) {
    setObjectName(QStringLiteral("qv.webSignIn"));
    setMinimumSize(kSheetMinimum);
    // No storage name: off the record, so nothing it keeps reaches the disk
    // or another sheet.
    profile_ = new QWebEngineProfile(this);
    view_ = new QWebEngineView(this);
    bool told = false;
    auto* page = new SignInPage(
        profile_, serverAddress,
        [this, told]() mutable {
            if (told) return;
            told = true;
            emit connected();
            emit finished();
        },
        view_);
    view_->setPage(page);
    connect(view_, &QWebEngineView::loadFinished, this, &WebSignInSheet::pageLoaded);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(design::spacing::kLarge, design::spacing::kLarge, design::spacing::kLarge,
                               design::spacing::kLarge);
    column->setSpacing(design::spacing::kMedium);
    auto* header = new QHBoxLayout;
    header->addWidget(design::plainTextLabel(
        QStringLiteral("Connect Tesla"), design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); },
        this));
    header->addStretch(1);
    auto* done = new design::QVBtn(
        QStringLiteral("Done"), design::QVBtnKind::primary, [this] { emit finished(); }, this);
    done->setObjectName(QStringLiteral("qv.webSignIn.done"));
    done->setSmall(true);
    header->addWidget(done);
    column->addLayout(header);
    column->addWidget(view_, 1);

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

WebSignInSheet::~WebSignInSheet() {
    // The page goes before its profile.
    delete view_;
}

QSize WebSignInSheet::sizeHint() const { return kSheetMinimum; }

void WebSignInSheet::runScript(const QString& script) { view_->page()->runJavaScript(script); }

void WebSignInSheet::startLoad() {
    if (loadStarted_) return;
    loadStarted_ = true;
    cookieWait_->stop();
    view_->load(target_);
}

}  // namespace qv::app::pages
