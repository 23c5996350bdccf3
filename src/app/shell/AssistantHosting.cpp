#include "app/shell/AssistantHosting.h"

#include "app/assistant/AIAnalystHost.h"
#include "app/charging/ChargeDetailSheet.h"
#include "app/drives/DriveSheets.h"
#include "app/model/AppModel.h"
#include "app/model/PreferenceEvents.h"
#include "app/model/ViewPreferences.h"
#include "app/page/PageContext.h"
#include "app/services/Units.h"
#include "app/services/assistant/AIAnalyst.h"
#include "app/shell/Dest.h"
#include "app/shell/Router.h"
#include "core/fields/FieldUnits.h"
#include "core/model/Account.h"
#include "core/model/ServerSettings.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::shell {
namespace {
using pages::assistant::AIAnalystHost;
using pages::assistant::AssistantContext;
using pages::assistant::FabFraction;

const ServerSettings* assistantSettingsOf(const AppModel& model) {
    return model.summary() && model.summary()->settings ? &*model.summary()->settings : nullptr;
}

std::optional<double> fabNumber(const Json& json, const char* key) {
    if (!json.is_object() || !json.contains(key) || !json[key].is_number()) return std::nullopt;
    return json[key].get<double>();
}

// The place saved on this device, else the one the server keeps.
FabFraction savedFabPlace(const AppModel& model) {
    const Json local = prefs::get(prefs::aiFabPos);
    if (auto x = fabNumber(local, "x"), y = fabNumber(local, "y"); x && y) return {x, y};
    if (const ServerSettings* settings = assistantSettingsOf(model); settings && settings->ai_fab_pos)
        return {settings->ai_fab_pos->x, settings->ai_fab_pos->y};
    return {};
}

void openAssistantCard(AppModel& model, QWidget* over, const AICard& card) {
    if (card.drive) {
        static const std::optional<ServerSettings> none;
        pages::DriveSheet::open(over, *card.drive, std::nullopt,
                                fields::unitPreferences(model.summary() ? model.summary()->settings : none));
    } else if (card.charge) {
        pages::ChargeDetailSheet::open(over, model, *card.charge);
    }
}
}  // namespace

void hostAssistant(PageContext& pages, Router& router, QWidget* area) {
    AppModel& model = pages.model;
    AssistantContext context;
    context.analyst = &AIAnalyst::of(model);
    context.distanceUnit = [&model] { return std::optional<std::string>(Units(model).distanceUnit()); };
    context.openCard = [&model](QWidget* over, const AICard& card) { openAssistantCard(model, over, card); };
    context.pageTitle = [](const QString& id) -> std::optional<QString> {
        if (auto dest = destFromId(id)) return destTitle(*dest);
        return std::nullopt;
    };
    auto* host = new AIAnalystHost(area, context, area);
    host->setOnMove([](double x, double y) { ViewPreferences::setAssistantButtonPlace(x, y); });

    auto follow = [host, &model, &router] {
        const ServerSettings* settings = assistantSettingsOf(model);
        host->setVin(model.selectedVIN());
        host->setView(destId(router.dest()).toStdString());
        host->setAvailable(settings && settings->ai_available.value_or(false));
        host->setQuota(settings ? settings->ai_quota : std::nullopt);
        host->setFabPos(savedFabPlace(model));
    };
    QObject::connect(&model, &AppModel::summaryChanged, host, follow);
    QObject::connect(&model, &AppModel::selectedCarChanged, host, follow);
    QObject::connect(&router, &Router::destChanged, host, follow);
    PreferenceEvents::watch(prefs::aiFabPos, host, [host, &model] { host->setFabPos(savedFabPlace(model)); });
    follow();
}

}  // namespace qv::app::shell
