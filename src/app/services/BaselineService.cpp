#include "app/services/BaselineService.h"

#include <QPointer>

#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/Tasks.h"
#include "app/model/WriteOutcome.h"
#include "app/services/Units.h"
#include "core/model/Battery.h"
#include "core/net/API.h"
#include "core/net/CarCalls.h"

namespace qv::app {

design::BaselineSheet::Inputs BaselineService::sheetInputs() const {
    design::BaselineSheet::Inputs inputs;
    if (const auto car = model_.selectedCar()) inputs.car = design::BaselineCar{car->vin, car->name.wrappedValue};
    if (model_.battery()) inputs.originalKwh = model_.battery()->originalKwh;
    inputs.distanceUnit = Units(model_).distanceUnit();
    return inputs;
}

design::BaselineSheet::Save BaselineService::sheetSave() {
    QPointer<AppModel> target(&model_);
    return [target](const std::string& vin, const design::BaselineValues& values, design::BaselineSheet::Done done) {
        if (!target) return done(std::nullopt);
        // The model's own action: it reaches the server and refreshes the
        // model even when the sheet closes first (the sheet guards `done`).
        target->actions().start(
            [vin, values] { setBatteryBaseline(API::main(), vin, values.capacityKwh, values.rangeMiles); },
            [target, done] {
                if (!target) return done(std::nullopt);
                target->refresh(0, [done] { done(std::nullopt); });
            },
            // Empty: the sheet says "Please try again." One whose answer never
            // came may still be saved: the car is read again once the server
            // answers, so its figures show what the server kept.
            [target, done](std::exception_ptr error) {
                if (!target) return done(errorDescription(error, {}));
                const QPointer<AppModel> model = target;
                done(settleWrite(*target, target, error, [model] { model->refresh(0); }, {}).text.sentence);
            });
    };
}

}  // namespace qv::app
