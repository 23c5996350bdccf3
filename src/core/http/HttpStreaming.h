#pragma once
// A GET whose answer is never complete: the live event stream. The same
// transfer as `performRequest` (same share, protocols, TLS and time-outs), but
// the status and then the body bytes go to handlers as they arrive instead of
// being collected, and the body has no size limit.

#include <functional>
#include <string_view>

#include "core/http/HttpTransport.h"

namespace qv {

struct StreamingHandlers {
    // The final answer's status and header fields, once they are complete
    // (interim and followed redirect answers are not reported). False ends
    // the transfer there.
    std::function<bool(int status, const HeaderFields& headers)> onHead;
    // Body bytes in the order they arrive. False ends the transfer.
    std::function<bool(std::string_view bytes)> onBody;
};

struct StreamingResult {
    int status = 0;
    // A handler asked to end the transfer (otherwise the body ended).
    bool stoppedByHandler = false;
};

// Runs the transfer on the calling thread until the body ends or a handler
// stops it. No data for the idle time (the smaller of the configuration's and
// the request's) fails it: a stream's server must send something now and then.
// Throws `TransportError` when no answer came or the connection dropped,
// `Cancelled` when the ambient stop token was stopped, and whatever a handler
// threw (after the transfer has been torn down).
StreamingResult performStreamingRequest(const HttpRequest& request, const SessionConfig& config,
                                        const StreamingHandlers& handlers);

}  // namespace qv
