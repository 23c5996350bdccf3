#include "app/model/EventStreamSource.h"

#include "core/stream/EventStreamConnection.h"
#include "core/task/Cancellation.h"

namespace qv::app {

int EventStreamSource::connect(const StreamCallbacks& callbacks) {
    EventStreamConnection::Handlers handlers;
    // A handler's cancellation ends the connection there.
    handlers.onLive = [&] {
        if (!callbacks.opened()) throw Cancelled();
    };
    handlers.onMessage = [&](const std::string& event, std::string data) {
        if (!callbacks.message(event, data)) throw Cancelled();
    };
    const StreamOutcome outcome = EventStreamConnection().run(handlers);
    if (outcome.end == StreamEnd::unauthorized) return 401;
    // A live stream the reader gave up on (a line over its limit) is a broken
    // server, however long it lasted: no usable answer, so the loop backs off.
    if (outcome.wasLive && outcome.end == StreamEnd::failed) return 0;
    if (outcome.wasLive) return 200;
    return outcome.status.value_or(0);
}

}  // namespace qv::app
