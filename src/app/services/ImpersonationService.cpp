#include "app/services/ImpersonationService.h"

#include <QPointer>

#include "app/model/AppModel.h"
#include "core/net/API.h"

namespace qv::app {

void ImpersonationService::stop() {
    std::erase_if(stops_, [](const auto& runner) { return !runner->isRunning(); });
    auto& runner = *stops_.emplace_back(std::make_unique<TaskRunner>(owner_));
    QPointer<AppModel> model(&model_);
    const auto reload = [model] {
        if (model) model->bootstrap();
    };
    runner.start([] { API::main().stopImpersonating(); }, reload, [reload](std::exception_ptr) { reload(); });
}

}  // namespace qv::app
