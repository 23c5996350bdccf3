#pragma once
// The stream source of the running application: the core's connection to
// "/api/stream" with the stored server address and session cookie.

#include "app/model/StreamSource.h"

namespace qv::app {

class EventStreamSource : public StreamSource {
public:
    int connect(const StreamCallbacks& callbacks) override;
};

}  // namespace qv::app
