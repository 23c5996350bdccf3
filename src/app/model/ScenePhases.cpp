#include "app/model/ScenePhases.h"

#include "app/model/AppModel.h"
#include "core/model/Account.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app {

namespace {
constexpr double kReturnRefreshMaxAge = 60;  // seconds
}

ScenePhases::ScenePhases(AppModel* model, QObject* parent) : QObject(parent), model_(model) {}

void ScenePhases::start(ScenePhase initial) {
    phase_ = initial;
    model_->setSceneActive(initial == ScenePhase::active);
    model_->bootstrap();
}

void ScenePhases::setPhase(ScenePhase phase) {
    if (phase == phase_) return;
    phase_ = phase;
    switch (phase) {
        case ScenePhase::background:
            model_->setSceneActive(false);
            model_->stopStream();
            model_->persistSnapshot();
            store::reloadWidgetsIfChanged();
            break;
        case ScenePhase::active:
            model_->setSceneActive(true);
            takeUpHandedOverPlace();
            model_->refresh(kReturnRefreshMaxAge);
            model_->startStream();
            if (hooks_.registerForPush && mayRegisterForPush()) hooks_.registerForPush();
            break;
        case ScenePhase::inactive:
            break;
    }
}

// A place the share panel could not send itself waits in the shared keys;
// it is cleared only once it became a place that the panel shows.
void ScenePhases::takeUpHandedOverPlace() {
    if (!hooks_.openSendPanel) return;
    if (hooks_.sendPanelOpen && hooks_.sendPanelOpen()) return;
    if (!Store::isSignedIn()) return;
    const auto text = store::pendingDestination();
    if (!text) return;
    const auto place = SharedDestination::initFromShared({*text}, {});
    if (!place) return;
    store::setPendingDestination(std::nullopt);
    hooks_.openSendPanel(*place);
}

// Not in the demo, not before the intro was finished, not before the car
// list has loaded.
bool ScenePhases::mayRegisterForPush() const {
    return model_->authed() && model_->summary().has_value() && prefs::get(prefs::hasSeenIntro) &&
           !prefs::get(prefs::isDemo) && !model_->isDemo();
}

}  // namespace qv::app
