// The server's notification preferences mirrored into the shared suite, the
// onboarding's notification plan, and the newest event time.

#include <QTimer>
#include <algorithm>
#include <utility>

#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"
#include "app/model/ServerPreferences.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"

namespace qv::app {

namespace {

// A stream that replays a backlog before the first refresh lands tells only its newest.
constexpr std::size_t kMostWaitingAlerts = 20;

}  // namespace

void writeServerPreferences(const Summary& summary) {
    prefs::edit(prefs::Suite::shared, [settings = summary.settings, build = summary.build](prefs::Edit& edit) {
        AccountSettings::mirrorDeviceKeys(edit, settings ? &*settings : nullptr);
        edit.set(prefs::pushServerReady, settings && settings->push_apple.value_or(false));
        edit.set(prefs::isDemo, settings && settings->user && settings->user->demo.value_or(false));
        edit.set(prefs::buildStamp, build.value_or(""));
    });
}

void AppModel::mirrorServerPreferences(const Summary& summary) {
    writeServerPreferences(summary);
    mirroredEpoch_ = sessionEpoch_;
    auto waiting = std::exchange(waitingAlerts_, {});
    for (const StreamedAlert& alert : waiting)
        if (hooks_.postStreamedAlert && alert.sessionKey == Store::sessionKey()) hooks_.postStreamedAlert(alert);
    // Both run after this pass step, so they see every key written.
    if (prefs::has(prefs::introNotifyPlan)) QTimer::singleShot(0, this, [this] { pushIntroNotifyPlan(); });
    if (hooks_.registerForPush) QTimer::singleShot(0, this, [this] { hooks_.registerForPush(); });
}

void AppModel::handOverAlert(StreamedAlert alert) {
    if (mirroredEpoch_ == sessionEpoch_) {
        hooks_.postStreamedAlert(alert);
        return;
    }
    waitingAlerts_.push_back(std::move(alert));
    if (waitingAlerts_.size() > kMostWaitingAlerts) waitingAlerts_.erase(waitingAlerts_.begin());
}

void AppModel::pushIntroNotifyPlan() {
    const auto plan = prefs::get(prefs::introNotifyPlan);
    if (!plan) return;
    if (!authed_ || prefs::get(prefs::isDemo)) return;
    if (!records_->summary || !records_->summary->settings) return;
    // Removed before the request, so that a second call cannot send it twice.
    prefs::remove(prefs::introNotifyPlan);
    const auto serverPlan = records_->summary->settings->notify_plan;
    const bool asked = records_->summary->settings->notify_plan_asked.value_or(true);
    if (serverPlan.value_or("custom") == "custom" && asked) return;

    auto restore = [plan = *plan](std::exception_ptr) { prefs::set(prefs::introNotifyPlan, plan); };
    if (!serverPlan || *serverPlan != *plan) {
        account_->switchPlan(*plan, nullptr, {}, restore);
        return;
    }
    if (asked) return;
    account_->save({{"notify_plan_asked", JSONValue::boolean(true)}}, nullptr, {}, restore);
}

void AppModel::noteNewestEventTs(const std::vector<AppEvent>& events) {
    std::optional<double> newest;
    for (const AppEvent& event : events)
        if (event.ts && (!newest || *event.ts > *newest)) newest = event.ts;
    if (!newest) return;
    prefs::edit(prefs::Suite::shared, [newest = *newest](prefs::Edit& edit) {
        if (edit.get(prefs::lastEventTs) < newest) edit.set(prefs::lastEventTs, newest);
    });
}

}  // namespace qv::app
