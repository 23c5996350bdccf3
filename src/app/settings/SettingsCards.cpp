#include <map>

#include "app/page/PageIds.h"
#include "app/settings/AntiMoldCard.h"
#include "app/settings/CarLinkCards.h"
#include "app/settings/RatesCard.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/VehiclesCard.h"

namespace qv::app::pages::settings {

namespace {

// Section anchor → its card.
const std::map<QString, SettingsCardMaker>& cardMakers() {
    static const std::map<QString, SettingsCardMaker> makers{
        {anchor::driving, makeDrivingViewRow},
        {anchor::antiMold,
         [](SettingsCardContext& context, QWidget* parent) -> QWidget* { return new AntiMoldCard(context, parent); }},
        {anchor::rates,
         [](SettingsCardContext& context, QWidget* parent) -> QWidget* { return new RatesCard(context, parent); }},
        {anchor::vehicles,
         [](SettingsCardContext& context, QWidget* parent) -> QWidget* { return new VehiclesCard(context, parent); }},
        {anchor::tesla, makeTeslaAccountsRow},
    };
    return makers;
}

}  // namespace

SettingsCardMaker settingsCardMaker(const QString& anchor) {
    const auto found = cardMakers().find(anchor);
    return found == cardMakers().end() ? SettingsCardMaker{} : found->second;
}

}  // namespace qv::app::pages::settings
