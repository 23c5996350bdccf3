#include <map>

#include "app/page/PageIds.h"
#include "app/settings/AccountCard.h"
#include "app/settings/DeliveryCard.h"
#include "app/settings/DesktopLinksCard.h"
#include "app/settings/DisplayCard.h"
#include "app/settings/LiveActivitiesCard.h"
#include "app/settings/PhoneNotificationsRow.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SoundsCard.h"
#include "app/settings/VirtualKeyCard.h"
#include "app/settings/WatchPairingPage.h"

namespace qv::app::pages::settings {

namespace {

// Section anchor → its card.
const std::map<QString, SettingsCardMaker>& cardMakers() {
    static const std::map<QString, SettingsCardMaker> makers{
        {anchor::account, [](SettingsCardContext& c, QWidget* p) -> QWidget* { return new AccountCard(c, p); }},
        {anchor::display, [](SettingsCardContext& c, QWidget* p) -> QWidget* { return new DisplayCard(c, p); }},
        {anchor::virtualKey, [](SettingsCardContext& c, QWidget* p) -> QWidget* { return new VirtualKeyCard(c, p); }},
        {anchor::watch, makeWatchSectionRow},
        {anchor::siri, [](SettingsCardContext& c, QWidget* p) -> QWidget* { return new DesktopLinksCard(c, p); }},
        {QLatin1String(anchor::rules),
         [](SettingsCardContext& context, QWidget* parent) -> QWidget* {
             return new PhoneNotificationsRow(context, parent);
         }},
        {QLatin1String(anchor::liveActivities),
             return new LiveActivitiesCard(context, parent);
        {QLatin1String(anchor::delivery),
         [](SettingsCardContext& context, QWidget* parent) -> QWidget* { return new DeliveryCard(context, parent); }},
        {QLatin1String(anchor::sound),
         [](SettingsCardContext& context, QWidget* parent) -> QWidget* { return new SoundsCard(context, {}, parent); }},
    };
    return makers;
}

}  // namespace

SettingsCardMaker settingsCardMaker(const QString& anchor) {
    const auto found = cardMakers().find(anchor);
    return found == cardMakers().end() ? SettingsCardMaker{} : found->second;
}

}  // namespace qv::app::pages::settings
