#include "app/services/intents/Intents.h"

#include "app/services/intents/IntentLoader.h"
#include "app/services/intents/IntentReadings.h"

namespace qv::app::intents {

bool isCommand(IntentKind kind) {
    switch (kind) {
        case IntentKind::carStatus:
        case IntentKind::chargingStatus:
        case IntentKind::carLocation:
        case IntentKind::lockStatus:
        case IntentKind::tyrePressure:
            return false;
        default:
            return true;
    }
}

bool asksFirst(const IntentRequest& request) {
    return request.kind == IntentKind::unlockCar || request.kind == IntentKind::trunk ||
           (request.kind == IntentKind::windows && request.windowsAction == WindowsAction::vent);
}

IntentResult performIntent(const IntentRequest& request, const Confirm& confirm) {
    IntentStep step = beginIntent(request);
    if (step.result) return std::move(*step.result);
    if (!confirm || !confirm(*step.question)) throw Declined(step.question->declined);
    return step.proceed();
}

IntentStep beginIntent(const IntentRequest& request) {
    if (isCommand(request.kind)) return beginCommand(request);
    const bool withPlace = request.kind == IntentKind::carStatus || request.kind == IntentKind::carLocation;
    const IntentCar car = loadIntentCar(request.car, withPlace);
    IntentAnswer answer;
    switch (request.kind) {
        case IntentKind::carStatus:
            answer = statusAnswer(car);
            break;
        case IntentKind::chargingStatus:
            answer = chargingAnswer(car);
            break;
        case IntentKind::carLocation:
            answer = locationAnswer(car);
            break;
        case IntentKind::lockStatus:
            answer = locksAnswer(car);
            break;
        default:
            answer = tyresAnswer(car);
            break;
    }
    return {IntentResult{answer.said, answer.card, answer.url}, std::nullopt, {}};
}

}  // namespace qv::app::intents
