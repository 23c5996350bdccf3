#include "app/accounts/WebSignInSheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>

#include "app/accounts/SharedGraphicsContext.h"
#include "app/accounts/SignInNavigation.h"
#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/FailureNote.h"
#include "app/kit/PushButton.h"
#include "app/shared/CopyRow.h"
#include "core/module/LateModule.h"

namespace qv::app::pages {
namespace {

constexpr QSize kSheetMinimum(560, 620);

// The module's entry (src/websignin): a view for the target with the cookie
// (may be null), each navigation decided by the function given.
using MakeSignInView = QWidget* (*)(const QUrl&, const SessionCookie*,
                                    const std::function<NavigationDecision(const QUrl&)>&, QWidget*);

}  // namespace

WebSignInSheet::WebSignInSheet(const QUrl& target, const std::optional<std::string>& serverAddress,
                               const std::optional<SessionCookie>& cookie, QWidget* parent)
    : SheetSurface(parent) {
    setObjectName(QStringLiteral("qv.webSignIn"));
    setMinimumSize(kSheetMinimum);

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

    // The engine ends the whole process where it cannot start: asked first,
    // before anything of it is loaded.
    if (const auto problem = webEngineStartProblem()) {
        showCannotOpen(column, *problem, target);
        return;
    }
    // Before the engine is loaded: it reads the shared context when it starts.
    shareGraphicsContexts();
    std::string why;
    const auto make =
        reinterpret_cast<MakeSignInView>(lateSymbol("quorvel-websignin", "quorvel_web_sign_in_view", &why));
    if (!make) {
        auto* note = design::plainTextLabel(
            QStringLiteral("The web sign-in can\u2019t open here: its part of Quorvel is missing. %1")
                .arg(QString::fromStdString(why)),
            design::type::kFootnote, QFont::Normal, [] { return design::badInk(); }, this);
        note->setObjectName(QStringLiteral("qv.webSignIn.missing"));
        note->setWordWrap(true);
        column->addWidget(note);
        column->addStretch(1);
        return;
    }

    refusedNote_ = new design::FailureNote(QStringLiteral("A page was not opened"), {}, true, this);
    refusedNote_->setObjectName(QStringLiteral("qv.webSignIn.refused"));
    refusedNote_->hide();
    column->addWidget(refusedNote_);
    loadFailure_ = new design::FailureNote(
        QStringLiteral("The sign-in page didn\u2019t load"),
        [this] {
            loadFailure_->hide();
            page_->show();
            QMetaObject::invokeMethod(page_, "retry");
        },
        true, this);
    loadFailure_->setObjectName(QStringLiteral("qv.webSignIn.loadFailed"));
    loadFailure_->setReason(
        QStringLiteral("The server or the car maker\u2019s sign-in did not answer. Check your connection and that "
                       "the server is running, then try again."));
    loadFailure_->hide();
    column->addWidget(loadFailure_);

    const std::function<NavigationDecision(const QUrl&)> decide = [serverAddress](const QUrl& url) {
        return decideNavigation(url, serverAddress);
    };
    page_ = make(target, cookie ? &*cookie : nullptr, decide, this);
    // The module's own signals, by name: its classes are not linked here.
    connect(page_, SIGNAL(pageLoaded(bool)), this, SIGNAL(pageLoaded(bool)));
    connect(page_, SIGNAL(connected()), this, SIGNAL(connected()));
    connect(page_, SIGNAL(loadFailed()), this, SLOT(showLoadFailure()));
    connect(page_, SIGNAL(refused(QUrl)), this, SLOT(showRefused(QUrl)));
    connect(this, &WebSignInSheet::connected, this, &WebSignInSheet::finished);
    column->addWidget(page_, 1);
}

void WebSignInSheet::showCannotOpen(QVBoxLayout* column, const QString& problem, const QUrl& target) {
    auto* note = new design::FailureNote(QStringLiteral("The web sign-in can\u2019t open here"), {}, true, this);
    note->setObjectName(QStringLiteral("qv.webSignIn.cannotStart"));
    note->setReason(problem);
    column->addWidget(note);
    // The target is the server's own http(s) page (signInTarget); nothing else is handed to the browser.
    if (target.scheme() == QLatin1String("https") || target.scheme() == QLatin1String("http")) {
        auto* browser = new design::QVBtn(
            QStringLiteral("Open in Browser"), design::QVBtnKind::primary,
            [this, column, target] { openInBrowser(column, target); }, this);
        browser->setObjectName(QStringLiteral("qv.webSignIn.openInBrowser"));
        auto* row = new QHBoxLayout;
        row->addWidget(browser);
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addStretch(1);
}

void WebSignInSheet::openInBrowser(QVBoxLayout* column, const QUrl& target) {
    const bool opened = design::openLink(target);
    const QString said = opened ? QStringLiteral(
                                      "Finish the sign-in in your browser. If no browser window appeared, open this "
                                      "address in one:")
                                : QStringLiteral(
                                      "No browser started. Open this address in a browser to finish the sign-in (it is "
                                      "on the clipboard):");
    if (!browserNote_) {
        // Above the stretch that ends the column.
        const int at = column->count() - 1;
        browserNote_ = design::plainTextLabel(
            said, design::type::kFootnote, QFont::Normal, [] { return design::subtitleInk(); }, this);
        browserNote_->setObjectName(QStringLiteral("qv.webSignIn.browserNote"));
        browserNote_->setWordWrap(true);
        column->insertWidget(at, browserNote_);
        auto* address = new CopyRow({}, target.toString(), this);
        address->setObjectName(QStringLiteral("qv.webSignIn.address"));
        column->insertWidget(at + 1, address);
    }
    browserNote_->setSourceText(said);
    emit handedToBrowser();
}

void WebSignInSheet::showLoadFailure() {
    page_->hide();
    loadFailure_->show();
    emit loadFailed();
}

void WebSignInSheet::showRefused(const QUrl& url) {
    refusedNote_->setReason(refusedNavigationText(url));
    refusedNote_->show();
    emit navigationRefused(url.scheme());
}

QSize WebSignInSheet::sizeHint() const { return kSheetMinimum; }

void WebSignInSheet::runScript(const QString& script) {
    if (page_) QMetaObject::invokeMethod(page_, "runScript", Q_ARG(QString, script));
}

}  // namespace qv::app::pages
