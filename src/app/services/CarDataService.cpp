#include "app/services/CarDataService.h"

#include <QPointer>

#include "app/model/AbandonedWork.h"
#include "app/model/AppModel.h"
#include "app/services/UserRefresh.h"
#include "core/net/API.h"
#include "core/net/CommandCalls.h"

namespace qv::app {

void CarDataService::wakeAndRead(const std::string& vin, Done done) {
    run([vin] { wake(API::main(), vin); }, std::move(done));
}

void CarDataService::requestServerRefresh(Done done) {
    run([] { requestRefresh(API::main()); }, std::move(done));
}

void CarDataService::run(std::function<void()> call, Done done) {
    QPointer<QObject> owner(owner_);
    AppModel* model = &model_;
    actions_.start(
        reportAbandoned(std::move(call)),
        [owner, model, done] {
            if (!owner) return;
            // The reload never fails outward.
            model->refresh(0, [owner, done] {
                emit UserRefresh::instance().reloaded();
                if (owner && done) done(true);
            });
        },
        [owner, model, done](std::exception_ptr error) {
            if (!owner) return;
            // The sign-in changed under the call: nothing to reload for, nothing to say.
            if (!isAbandoned(error)) model->reportFailure(error);
            if (done) done(false);
        });
}

}  // namespace qv::app
