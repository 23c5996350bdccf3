#include "app/accounts/WebSignIn.h"

#include <QDateTime>
#include <QPointer>
#include <memory>

#include "app/accounts/SignInNavigation.h"
#include "app/accounts/WebSignInSheet.h"
#include "app/kit/AlertSheet.h"
#include "app/services/TeslaAccountsServer.h"

namespace qv::app::pages {
namespace {

WebSignInOpener& testOpener() {
    static WebSignInOpener opener;
    return opener;
}

void showSheet(QWidget* over, const QUrl& target, const std::optional<std::string>& server,
               const std::function<void(SignInEnd)>& done) {
    // Read on the main thread: the keyring answers from its cache after the sign-in.
    const auto cookie = sessionCookieFor(server, tesla::sessionCookieValue(), QDateTime::currentDateTimeUtc());
    auto* sheet = new WebSignInSheet(target, server, cookie);
    auto* layer = design::presentSheet(over, sheet, &WebSignInSheet::finished);
    auto inBrowser = std::make_shared<bool>(false);
    QObject::connect(sheet, &WebSignInSheet::handedToBrowser, layer, [inBrowser] { *inBrowser = true; });
    QObject::connect(layer, &design::SheetLayer::closed, layer, [done, inBrowser] {
        if (done) done(*inBrowser ? SignInEnd::inBrowser : SignInEnd::closed);
    });
}

}  // namespace

void setWebSignInOpenerForTesting(WebSignInOpener opener) { testOpener() = std::move(opener); }

bool isAbandonedAccount(const TeslaAccountsFull& accounts, std::int64_t id) {
    if (!accounts.accounts || id == 0) return false;
    for (const TeslaAccountFull& account : *accounts.accounts) {
        if (account.id() != id) continue;
        return !account.connected.value_or(false) && (!account.cars || account.cars->empty());
    }
    return false;
}

void removeAbandonedAccount(std::int64_t createdId) {
    if (isAbandonedAccount(tesla::fetchAccounts(), createdId)) tesla::removeAccount(createdId, false);
}

void openWebSignIn(QWidget* over, const QString& path, std::function<void(SignInEnd)> done) {
    if (testOpener()) {
        testOpener()(over, path, std::move(done));
        return;
    }
    const auto server = tesla::storedServerAddress();
    const auto target = signInTarget(server, path);
    if (!target) {
        auto* alert = design::AlertSheet::open(
            over,
            {QStringLiteral("Tesla account change failed"),
             QStringLiteral("The server's sign-in address is not a page of this server, so it was not opened."),
             path,
             {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
            QStringLiteral("qv.webSignIn.refused"));
        QObject::connect(alert, &design::AlertSheet::finished, alert, [done] {
            if (done) done(SignInEnd::closed);
        });
        return;
    }
    if (!warnsBeforeSendingSession(server)) {
        showSheet(over, *target, server, done);
        return;
    }
    auto* ask = design::AlertSheet::open(
        over,
        {QStringLiteral("Send your session unencrypted?"),
         QStringLiteral("This server is reached over plain http, so anyone on the network between you and it could "
                        "read your session and act as you. Continue only on a network you trust."),
         {},
         {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
          {QStringLiteral("Continue"), design::AlertButton::Role::destructive}}},
        QStringLiteral("qv.webSignIn.plainHttp"));
    QPointer<QWidget> anchor(over);
    auto chosen = std::make_shared<bool>(false);
    QObject::connect(ask, &design::AlertSheet::chosen, ask, [chosen](int index) { *chosen = index == 1; });
    QObject::connect(ask, &design::AlertSheet::finished, ask, [anchor, target = *target, server, done, chosen] {
        if (*chosen && anchor) {
            showSheet(anchor, target, server, done);
            return;
        }
        if (done) done(SignInEnd::closed);
    });
}

}  // namespace qv::app::pages
