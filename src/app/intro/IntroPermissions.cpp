#include "app/intro/IntroPermissions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "app/design/Environment.h"
#include "app/design/Icons.h"
#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/intro/IntroLabels.h"
#include "app/intro/IntroPermissionCard.h"
#include "app/intro/IntroTexts.h"
#include "app/services/notify/Notifier.h"
#include "app/services/notify/PushSide.h"

namespace qv::app::pages {

namespace {
constexpr int kPermissionsSpacing = 22;
constexpr int kPermissionsPadY = 26;
constexpr int kFootGap = 6;
// Against the two stretches' 1 each: the footnote takes the room first.
constexpr int kFootnoteStretch = 100;

using design::intro::Text;
}  // namespace

IntroPermissionSources platformPermissionSources() {
    IntroPermissionSources sources;
    sources.notificationWord = [] { return permissionWord(notify::Notifier::current().permission()); };
    sources.registerPush = [] { notify::refreshPushRegistration(notify::pushTransport()); };
    sources.location = makePlatformLocationSource();
    return sources;
}

IntroPermissions::IntroPermissions(IntroPermissionSources sources, QWidget* parent)
    : IntroColumnPage(kPermissionsSpacing, kPermissionsPadY, parent), sources_(std::move(sources)) {
    setObjectName(QStringLiteral("intro-page-6"));
    location_ = new IntroLocationPermission(std::move(sources_.location), this);

    hand_ = new design::SymbolView(
        QStringLiteral("hand.raised.circle.fill"), design::intro::symbol::kPermissions,
        [] { return QColor(design::intro::accent()); }, columnWidget());
    column()->addWidget(hand_, 0, Qt::AlignHCenter);
    column()->addWidget(introLabel(introPageTitle(6), Text::pageTitle, &design::intro::ink, columnWidget()));
    column()->addWidget(introLabel(QStringLiteral("A little permission goes a long way. Both are optional, and you "
                                                  "can change them later in system settings."),
                                   Text::subtitle, &design::intro::muted, columnWidget()));
    notifyCard_ = new IntroPermissionCard(
        QStringLiteral("Stay in the loop"), QStringLiteral("bell.badge.fill"),
        QStringLiteral("Charging updates and the vehicle alerts you choose. Connect your car and choose alerts after "
                       "sign-in."),
        QStringLiteral("intro-notifications"), columnWidget());
    column()->addWidget(notifyCard_);
    locationCard_ = new IntroPermissionCard(
        QStringLiteral("Find your way back"), QStringLiteral("location.fill"),
        QStringLiteral("Show your position beside your cars on the map. Your device location stays on this device."),
        QStringLiteral("intro-location"), columnWidget());
    column()->addWidget(locationCard_);

    auto* foot = new QHBoxLayout;
    foot->setSpacing(kFootGap);
    foot->addStretch(1);
    foot->addWidget(new design::SymbolView(
        QStringLiteral("checkmark.shield"), design::intro::symbol::kAlert,
        [] { return QColor(design::intro::muted()); }, columnWidget()));
    const QString note = QString::fromUtf8("Continue anytime \u2014 no permission is required.");
    auto* footnote = introLabel(note, Text::footnote, &design::intro::muted, columnWidget(), false);
    footnote->setObjectName(QStringLiteral("intro-permissions-footnote"));
    // A wrapped label asks for a narrow width of its own, which left the
    // note a column of three words: it takes the room of its whole line (in
    // the font of the appearance), and wraps only where the column is
    // narrower than that.
    design::restyleOnAppearanceChange(footnote, [footnote, note] {
        footnote->setMaximumWidth(int(std::ceil(design::intro::style(Text::footnote).advance(note))) + 1);
    });
    foot->addWidget(footnote, kFootnoteStretch);
    foot->addStretch(1);
    column()->addLayout(foot);

    connect(notifyCard_, &IntroPermissionCard::enableClicked, this, [this] { enableNotifications(); });
    connect(locationCard_, &IntroPermissionCard::enableClicked, this, [this] { location_->enable(); });
    connect(location_, &IntroLocationPermission::changed, this, [this] { showLooks(); });
    connect(&design::Environment::instance(), &design::Environment::sceneActiveChanged, this, [this] {
        if (active_ && design::Environment::sceneActive()) reread();
    });
    showLooks();
}

// The picture is only a greeting: in a low page the cards take its room.
void IntroPermissions::yieldRoom(int excess) { hand_->setVisible(excess == 0); }

void IntroPermissions::setActive(bool active) {
    const bool changed = active != active_;
    IntroColumnPage::setActive(active);
    if (changed && active) reread();
}

void IntroPermissions::reread() {
    if (!sources_.notificationWord) return;
    reads_.start([read = sources_.notificationWord] { return read(); },
                 [this](QString word) {
                     if (requesting_) return;  // the request's own answer follows
                     notification_ = std::move(word);
                     showLooks();
                 });
}

// This desktop asks nothing: the notification service answers or it does
// not. The request reads that answer, and a grant renews the push side.
void IntroPermissions::enableNotifications() {
    if (requesting_ || !sources_.notificationWord) return;
    requesting_ = true;
    showLooks();
    requests_.start(
        [read = sources_.notificationWord, push = sources_.registerPush] {
            QString word = read();
            if (word == QLatin1String("granted") && push) push();
            return word;
        },
        [this](QString word) {
            notification_ = std::move(word);
            requesting_ = false;
            showLooks();
        },
        [this](std::exception_ptr) {
            requesting_ = false;
            showLooks();
        });
}

void IntroPermissions::showLooks() {
    notifyCard_->setLook(notificationLook(notification_), requesting_);
    locationCard_->setReason(location_->problem());
    locationCard_->setLook(locationLook(location_->status()), location_->asking());
}

}  // namespace qv::app::pages
