#pragma once
// One connection to the server's event stream, as the model's stream loop
// uses it. A source opens "/api/stream" with the stored session, reports the
// status, and hands every "data:" line with the current event name to
// `message` until the body ends, the connection drops, or `message` answers
// false. It runs on a worker thread and honours the ambient stop token.

#include <functional>
#include <string>
#include <string_view>

namespace qv::app {

struct StreamCallbacks {
    // The 200 arrived; false stops at once (the session moved meanwhile).
    std::function<bool()> opened;
    // One message; false stops reading.
    std::function<bool(const std::string& eventName, std::string_view data)> message;
};

class StreamSource {
public:
    virtual ~StreamSource() = default;
    // The HTTP status of the answer (0 when none came, or nothing could be
    // sent: no server address, no session cookie). Returns when the
    // connection has ended.
    virtual int connect(const StreamCallbacks& callbacks) = 0;
};

}  // namespace qv::app
