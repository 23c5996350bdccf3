#include <map>

#include "app/page/PageIds.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/SettingsCard.h"

namespace qv::app::pages::settings {

namespace {

// Section anchor → its card.
const std::map<QString, SettingsCardMaker>& cardMakers() {
    static const std::map<QString, SettingsCardMaker> makers{
        {anchor::admin, makePollingCard}, {anchor::streaming, makeStreamingCard}, {anchor::people, makePeopleCard},
        {anchor::email, makeMailCard},    {anchor::applePush, makeApplePushCard}, {anchor::tools, makeAdminToolsCard},
    };
    return makers;
}

}  // namespace

SettingsCardMaker settingsCardMaker(const QString& anchor) {
    const auto found = cardMakers().find(anchor);
    return found == cardMakers().end() ? SettingsCardMaker{} : found->second;
}

}  // namespace qv::app::pages::settings
