#include <map>

#include "app/page/PageIds.h"
#include "app/settings/AccountCard.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/AntiMoldCard.h"
#include "app/settings/ApiCostCard.h"
#include "app/settings/AssistantProviderCard.h"
#include "app/settings/CarLinkCards.h"
#include "app/settings/DeliveryCard.h"
#include "app/settings/DesktopWidgetsCard.h"
#include "app/settings/DisplayCard.h"
#include "app/settings/LiveActivitiesCard.h"
#include "app/settings/PhoneNotificationsRow.h"
#include "app/settings/RatesCard.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsHelpLinks.h"
#include "app/settings/SoundsCard.h"
#include "app/settings/TransferCard.h"
#include "app/settings/VehiclesCard.h"
#include "app/settings/VirtualKeyCard.h"
#include "app/settings/WatchPairingPage.h"

namespace qv::app::pages::settings {

namespace {

template <class Card>
QWidget* made(SettingsCardContext& context, QWidget* parent) {
    return new Card(context, parent);
}

// Section anchor → its card.
const std::map<QString, SettingsCardMaker>& cardMakers() {
    static const std::map<QString, SettingsCardMaker> makers{
        {anchor::account, made<AccountCard>},
        {anchor::rules, made<PhoneNotificationsRow>},
        {anchor::liveActivities, made<LiveActivitiesCard>},
        {anchor::delivery, made<DeliveryCard>},
        {anchor::sound,
         [](SettingsCardContext& context, QWidget* parent) -> QWidget* { return new SoundsCard(context, {}, parent); }},
        {anchor::display, made<DisplayCard>},
        {anchor::driving, makeDrivingViewRow},
        {anchor::antiMold, made<AntiMoldCard>},
        {anchor::rates, made<RatesCard>},
        {anchor::virtualKey, made<VirtualKeyCard>},
        {anchor::vehicles, made<VehiclesCard>},
        {anchor::tesla, makeTeslaAccountsRow},
        {anchor::watch, makeWatchSectionRow},
        {anchor::siri, makeDesktopSection},
        {anchor::admin, makePollingCard},
        {anchor::streaming, makeStreamingCard},
        {anchor::people, makePeopleCard},
        {anchor::spend, made<ApiCostCard>},
        {anchor::ai, made<AssistantProviderCard>},
        {anchor::email, makeMailCard},
        {anchor::applePush, makeApplePushCard},
        {anchor::tools, makeAdminToolsCard},
        {anchor::intro,
         [](SettingsCardContext& context, QWidget* parent) { return makeReplayIntroRow(context.page, parent); }},
        {anchor::transfer, made<TransferCard>},
    };
    return makers;
}

}  // namespace

SettingsCardMaker settingsCardMaker(const QString& anchor) {
    const auto found = cardMakers().find(anchor);
    return found == cardMakers().end() ? SettingsCardMaker{} : found->second;
}

}  // namespace qv::app::pages::settings
