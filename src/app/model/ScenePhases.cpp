#include "app/model/ScenePhases.h"

#include "app/model/AppModel.h"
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
            model_->refresh(kReturnRefreshMaxAge);
            model_->startStream();
            break;
        case ScenePhase::inactive:
            break;
    }
}

}  // namespace qv::app
