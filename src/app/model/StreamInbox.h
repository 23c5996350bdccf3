#pragma once
// Where the stream's thread leaves the messages it read for the main thread.
// The reader never waits for the main thread: it adds and goes on; it asks
// for a drain only when the inbox was empty since the last take, so a burst
// of messages costs one hand-off, not one each.

#include <mutex>
#include <vector>

#include "app/model/StreamUpdate.h"

namespace qv::app {

class StreamInbox {
public:
    // Adds one message; true when the caller must ask the main thread to take.
    bool put(StreamUpdate update);
    // Everything added so far, oldest first; the next `put` asks again.
    std::vector<StreamUpdate> take();

private:
    std::mutex mutex_;
    std::vector<StreamUpdate> updates_;
    bool drainAsked_ = false;
};

}  // namespace qv::app
