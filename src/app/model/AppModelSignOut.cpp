// Sign-out: the one place where the model forgets an account.

#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"
#include "core/net/API.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"

namespace qv::app {

void AppModel::clearSession() {
    // Before the sign-in page is made, and while the car list still says whether this was the demo.
    endedSessionEmail_ = user() && !isDemo() ? user()->email.value_or("") : "";
    ++sessionEpoch_;
    waitingAlerts_.clear();
    emit sessionEpochChanged();
    cancelRefresh();
    setAuthed(false);
    Store::resetForSignOut();
    chosenVIN_.reset();  // the store forgot it with the session
    stopStream();
    cancelDrivingProbeTask();
    // A value held for the ended session must not land after it.
    dropHeldLatest();
    if (hooks_.resetAssistant) hooks_.resetAssistant();
    setCarRemovalResult(std::nullopt);
    setUser(std::nullopt);
    setSummary(std::nullopt);
    if (hooks_.carsChanged) hooks_.carsChanged({});
    setLatest(std::nullopt);
    setBattery(std::nullopt);
    setDriving(std::nullopt);
    setExtras(std::nullopt);
    setEvents({});
    setAlertBadge(0);
    setApiOK(std::nullopt);
    setServerUnreachable(false);  // known again at the next sign-in
    drivingView_.forgetBrake();
    fleet_.clear();
    reloadWidgets();
}

void AppModel::endSessionByServer() {
    clearSession();
    // What failed belonged to the session; the reason is what the member needs now.
    setLastError(std::nullopt);
    postNotice({.kind = Notice::Kind::info, .text = kSessionEndedText, .detail = {}, .lasting = true});
}

void AppModel::logout() {
    // Built while the session is still stored, so that it carries its cookies.
    std::optional<HttpRequest> request;
    try {
        Json body = Json::object();
        if (auto token = prefs::get(prefs::pushToken)) body["apns_token"] = *token;
        request = API::makeRequest("/api/logout", "POST", std::optional<Json>(std::move(body)));
    } catch (...) {
        // No server address: there is nobody to tell.
    }
    clearSession();
    if (!request) return;
    // Nobody waits for the answer; the quick session bounds how long it may
    // take. Its own task: a later sign-out never cancels this one's goodbye.
    actions_.start(
        [request = std::move(*request)] {
            try {
                performRequest(request, SessionConfig::quick());
            } catch (...) {
            }
        },
        [] {});
}

}  // namespace qv::app
