#include "app/services/ImpersonationService.h"

#include <QPointer>

#include "app/model/AppModel.h"
#include "core/net/API.h"
#include "core/net/PeopleCalls.h"

namespace qv::app {

void ImpersonationService::stop() {
    QPointer<AppModel> model(&model_);
    const auto reload = [model] {
        if (model) model->bootstrap();
    };
    stops_.start([] { stopImpersonating(API::main()); }, reload, [reload](std::exception_ptr) { reload(); });
}

}  // namespace qv::app
