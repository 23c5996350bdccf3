// The server's notification preferences mirrored into the shared suite, the
// onboarding's notification plan, and the newest event time.

#include <QTimer>
#include <algorithm>

#include "app/model/AppModel.h"
#include "app/model/ServerCalls.h"
#include "core/store/Store.h"

namespace qv::app {

namespace {

Json textList(const std::vector<std::string>& texts) {
    Json list = Json::array();
    for (const auto& text : texts) list.push_back(text);
    return list;
}

}  // namespace

void AppModel::mirrorServerPreferences(const Summary& summary) {
    const std::optional<ServerSettings>& settings = summary.settings;
    auto& shared = Store::shared();
    auto text = [&](const std::optional<std::string> ServerSettings::*member, const char* fallback) {
        return settings && (*settings).*member ? *((*settings).*member) : std::string(fallback);
    };
    shared.update([&](Json& root) {
        root["notifyMinSeverity"] = text(&ServerSettings::notify_min_severity, "none");
        root["notifyMutedVins"] = textList(settings ? settings->mutedVins() : std::vector<std::string>{});
        Json snooze = Json::object();
        if (settings && settings->notify_snooze)
            for (const auto& [key, until] : *settings->notify_snooze) snooze[key] = until;
        root["notifySnooze"] = std::move(snooze);
        root["notifyDisabledRules"] =
            textList(settings ? settings->disabledRules() : std::vector<std::string>{"automationRan"});
        root["notifyChannel"] = text(&ServerSettings::notify_channel, "push");
        root["notifySound"] = text(&ServerSettings::notify_sound, "quorvel");
        root["notifyVolume"] = text(&ServerSettings::notify_volume, "normal");
        root["apnsServerReady"] = settings && settings->push_apple.value_or(false);
        root["isDemo"] = settings && settings->user && settings->user->demo.value_or(false);
        root["buildStamp"] = summary.build.value_or("");
    });
    // Both run after this pass step, so they see every key written.
    if (shared.string("introNotifyPlan")) QTimer::singleShot(0, this, [this] { pushIntroNotifyPlan(); });
    if (hooks_.registerForPush) QTimer::singleShot(0, this, [this] { hooks_.registerForPush(); });
}

void AppModel::pushIntroNotifyPlan() {
    auto& shared = Store::shared();
    const auto plan = shared.string("introNotifyPlan");
    if (!plan) return;
    if (!authed_ || shared.boolean("isDemo")) return;
    if (!summary_ || !summary_->settings) return;
    // Removed before the request, so that a second call cannot send it twice.
    shared.remove("introNotifyPlan");
    const auto serverPlan = summary_->settings->notify_plan;
    const bool asked = summary_->settings->notify_plan_asked.value_or(true);
    if (serverPlan.value_or("custom") == "custom" && asked) return;

    auto restore = [plan = *plan](std::exception_ptr) { Store::shared().set("introNotifyPlan", plan); };
    if (!serverPlan || *serverPlan != *plan) {
        introPlanRunner_.start([plan = *plan] { return server::setNotifyPlan(plan); },
                               [this](server::NotifyPlanAnswer answer) {
                                   if (!summary_ || !summary_->settings) return;
                                   modifySummary([&](std::optional<Summary>& summary) {
                                       summary->settings->notify_rules = answer.notify_rules;
                                       summary->settings->notify_plan = answer.plan;
                                       summary->settings->notify_plan_asked = true;
                                   });
                               },
                               restore);
        return;
    }
    if (asked) return;
    introPlanRunner_.start(
        [] {
            return server::saveSettings(Json{{"notify_plan_asked", true}});
        },
        [this](ServerSettings) {
            if (!summary_ || !summary_->settings) return;
            modifySummary([](std::optional<Summary>& summary) { summary->settings->notify_plan_asked = true; });
        },
        restore);
}

void AppModel::noteNewestEventTs(const std::vector<AppEvent>& events) {
    std::optional<double> newest;
    for (const AppEvent& event : events)
        if (event.ts && (!newest || *event.ts > *newest)) newest = event.ts;
    if (!newest) return;
    Store::shared().update([&](Json& root) {
        const auto stored = root.find("lastEventTs");
        const double current = stored != root.end() && stored->is_number() ? stored->get<double>() : 0;
        if (current < *newest) root["lastEventTs"] = *newest;
    });
}

}  // namespace qv::app
