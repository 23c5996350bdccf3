#include "app/controls/ControlsBanners.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/controls/ControlsParts.h"
#include "app/controls/ShownKey.h"
#include "app/design/OpenLink.h"
#include "app/design/Spacing.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/kit/VirtualKeyPromptModel.h"

namespace qv::app::pages {

namespace {

QWidget* namedBanner(QWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

ControlsBanners::ControlsBanners(const Inputs& inputs, QWidget* parent) : QWidget(parent) {
    const commands::CommandAccess& who = inputs.who;
    auto* holder = this;
    setObjectName(QStringLiteral("banners"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);
    QPointer<ControlsBanners> self(this);
    const auto openTesla = [self] {
        if (self) emit self->teslaSettingsRequested();
    };
    ControlsBanner* first = nullptr;
    if (who.isDemo) {
        first = new ControlsBanner(QStringLiteral("eye"), QStringLiteral("Controls are off in the demo"),
                                   QStringLiteral("This is a shared demo car, so commands are turned off."), holder);
    } else if (commands::viewOnlyCar(who)) {
        first = new ControlsBanner(
            QStringLiteral("eye"), QStringLiteral("View-only car"),
            QStringLiteral("This car is shared with you as view-only. Ask its owner if you need controls."), holder);
    } else if (who.summary && !commands::teslaConnected(who.summary)) {
        first = new ControlsBanner(QStringLiteral("link"), QStringLiteral("Connect Tesla to use controls"),
                                   QStringLiteral("Connect your Tesla account to lock, unlock, heat or charge this "
                                                  "car from Quorvel."),
                                   holder);
        first->addAction(new design::QVBtn(QStringLiteral("Connect Tesla"), design::QVBtnKind::primary, openTesla));
    } else if (commands::missingCommandScope(who.summary)) {
        first = new ControlsBanner(QStringLiteral("exclamationmark.triangle.fill"),
                                   QStringLiteral("Car controls not allowed"),
                                   QStringLiteral("Your Tesla sign-in didn't allow car controls. Reconnect your Tesla "
                                                  "account and allow vehicle and charging commands."),
                                   holder);
        first->addAction(new design::QVBtn(QStringLiteral("Open Tesla account"), design::QVBtnKind::plain, openTesla));
    }
    if (first) column->addWidget(namedBanner(first, "blocked"));
    if (inputs.unpaired) {
        auto* key =
            new ControlsBanner(QStringLiteral("key.radiowaves.forward.fill"), QStringLiteral("Virtual key not paired"),
                               QStringLiteral("Tesla needs Quorvel's key added to the car before it accepts "
                                              "commands. Open the link on a phone with the Tesla app, near "
                                              "the car."),
                               holder);
        const std::string& domain = inputs.keyDomain;
        // The domain comes from the server: only a plain host name makes a link.
        if (const auto link = design::pairingLink(QString::fromStdString(domain))) {
            auto* open = new design::GhostButton(QStringLiteral("Pair the key in the Tesla app"));
            connect(open, &QAbstractButton::clicked, this, [url = *link] { design::openLink(url); });
            key->addAction(open);
        }
        column->addWidget(namedBanner(key, "keyBanner"));
    }
}

std::string ControlsBanners::shown(const Inputs& inputs) {
    const commands::CommandAccess& who = inputs.who;
    const bool unpaired = inputs.unpaired;
    const bool blocked = who.isDemo || commands::viewOnlyCar(who) ||
                         (who.summary && !commands::teslaConnected(who.summary)) ||
                         commands::missingCommandScope(who.summary);
    if (!blocked && !unpaired) return {};
    ShownKey key;
    key << who.isDemo << commands::viewOnlyCar(who) << (who.summary != nullptr)
        << (who.summary && commands::teslaConnected(who.summary)) << commands::missingCommandScope(who.summary)
        << unpaired << inputs.keyDomain;
    return key.text();
}

}  // namespace qv::app::pages
