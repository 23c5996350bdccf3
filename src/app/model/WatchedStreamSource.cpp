#include "app/model/WatchedStreamSource.h"

#include "core/task/Cancellation.h"

namespace qv::app {

int WatchedStreamSource::connect(const StreamCallbacks& callbacks) {
    const int status = inner_ ? inner_->connect(callbacks) : 0;
    if (status == 0 && !isCancelled() && noAnswer_) noAnswer_();
    return status;
}

}  // namespace qv::app
