#include "app/accounts/WebSignInSheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>

#include "app/accounts/SharedGraphicsContext.h"
#include "app/accounts/SignInNavigation.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/model/LateLibrary.h"

namespace qv::app::pages {
namespace {

constexpr QSize kSheetMinimum(560, 620);

// The module's entry (src/websignin): a view for the target with the cookie
// (may be null), each navigation decided by the function given.
using MakeSignInView = QWidget* (*)(const QUrl&, const SessionCookie*, const std::function<bool(const QUrl&)>&,
                                    QWidget*);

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

    // Before the engine is loaded: it reads the shared context when it starts.
    shareGraphicsContexts();
    QString why;
    const auto make = reinterpret_cast<MakeSignInView>(
        lateSymbol(QStringLiteral("quorvel-websignin"), "quorvel_web_sign_in_view", &why));
    if (!make) {
        auto* note = design::plainTextLabel(
            QStringLiteral("The web sign-in can\u2019t open here: its part of Quorvel is missing. %1").arg(why),
            design::type::kFootnote, QFont::Normal, [] { return design::badInk(); }, this);
        note->setObjectName(QStringLiteral("qv.webSignIn.missing"));
        note->setWordWrap(true);
        column->addWidget(note);
        column->addStretch(1);
        return;
    }
    const std::function<bool(const QUrl&)> endsSignIn = [serverAddress](const QUrl& url) {
        return decideNavigation(url, serverAddress) == NavigationDecision::finish;
    };
    page_ = make(target, cookie ? &*cookie : nullptr, endsSignIn, this);
    // The module's own signals, by name: its classes are not linked here.
    connect(page_, SIGNAL(pageLoaded(bool)), this, SIGNAL(pageLoaded(bool)));
    connect(page_, SIGNAL(connected()), this, SIGNAL(connected()));
    connect(this, &WebSignInSheet::connected, this, &WebSignInSheet::finished);
    column->addWidget(page_, 1);
}

QSize WebSignInSheet::sizeHint() const { return kSheetMinimum; }

void WebSignInSheet::runScript(const QString& script) {
    if (page_) QMetaObject::invokeMethod(page_, "runScript", Q_ARG(QString, script));
}

}  // namespace qv::app::pages
