#pragma once
// A stream source that also watches for the server's silence: a connection
// that got no answer at all (not even an error status), and was not simply
// cancelled, is the first sign that the server is gone. The model learns it
// at once instead of at its next refresh.

#include <functional>
#include <memory>

#include "app/model/StreamSource.h"

namespace qv::app {

class WatchedStreamSource : public StreamSource {
public:
    // `noAnswer` runs on the connection's worker thread.
    WatchedStreamSource(std::shared_ptr<StreamSource> inner, std::function<void()> noAnswer)
        : inner_(std::move(inner)), noAnswer_(std::move(noAnswer)) {}

    int connect(const StreamCallbacks& callbacks) override;

private:
    std::shared_ptr<StreamSource> inner_;
    std::function<void()> noAnswer_;
};

}  // namespace qv::app
