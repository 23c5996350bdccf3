#include "app/services/ImpersonationService.h"

#include <QPointer>

#include "app/model/AppModel.h"
#include "core/net/API.h"

namespace qv::app {

void ImpersonationService::stop() {
    QPointer<AppModel> model(&model_);
    const auto reload = [model] {
        if (model) model->bootstrap();
    };
    stops_.start([] { API::main().stopImpersonating(); }, reload, [reload](std::exception_ptr) { reload(); });
}

}  // namespace qv::app
