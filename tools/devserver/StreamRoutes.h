#pragma once
// The live event stream "/api/stream": every open stream plays the scripted
// messages of the data folder's stream.json, then sends a keep-alive comment
// now and then until the client leaves or the server stops. Tests steer the
// open streams through "/__control/stream" (push a message, drop them).

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Reply.h"

namespace qv::devserver {

class ServerState;
struct RouteRequest;

// One message as it goes out: "event: <event>" (left out when empty) and
// "data: <data>", then an empty line.
struct StreamItem {
    std::string event;
    std::string data;
    std::chrono::milliseconds delay{0};  // scripted items: the wait before this one
};

class StreamHub {
public:
    static constexpr std::chrono::milliseconds kDefaultKeepAlive{15'000};
    // How often a driving car reports while it drives.
    static constexpr std::chrono::milliseconds kDefaultReadingGap{10'000};

    struct Stream;
    // What a driving car last reported, given how often it reports; absent
    // while no car drives.
    using LiveReading = std::function<std::optional<StreamItem>(std::chrono::milliseconds gap)>;

    // A stream opened with the script, which then sends `live` every reading
    // gap (both left out while the script is switched off); the hub keeps it
    // until `close`.
    std::shared_ptr<Stream> open(std::vector<StreamItem> script, std::string session, LiveReading live = {});
    void close(const std::shared_ptr<Stream>& stream);

    // What the stream sends next: the text to write, or none when it must end
    // (dropped, the server stops). Waits at most `slice` when there is nothing
    // to send, and then answers an empty text, so that the caller can look at
    // its connection.
    std::optional<std::string> next(Stream& stream, std::chrono::milliseconds slice);

    // ---- switches -------------------------------------------------------
    // Every stream, open or opened later, ends after `messages` messages; the
    // rule lapses after `count` drops (absent: until cleared).
    void setDropAfter(std::optional<int> messages, std::optional<int> count);
    void dropNow();
    // Sends to every open stream; answers how many it went to.
    int push(const StreamItem& item);
    // Every open stream plays `count` "data" messages for `vin` as fast as
    // the connection takes them (several to a write); answers how many
    // streams play them.
    int burst(int count, const std::string& vin);
    void setKeepAlive(std::chrono::milliseconds interval);
    void setReadingGap(std::chrono::milliseconds gap);
    std::chrono::milliseconds readingGap() const;
    void setScripted(bool scripted);
    // How streams opened from now on write: their line end ("\n", "\r" or
    // "\r\n") and whether they begin with a byte-order mark.
    void setLineEnd(std::string lineEnd);
    void setByteOrderMark(bool on);
    bool scripted() const;
    int openCount() const;

    void reset();  // switches as at start; open streams go on
    void stop();   // ends every stream promptly

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::set<std::shared_ptr<Stream>> streams_;
    std::optional<int> dropAfter_;
    std::optional<int> dropsLeft_;
    std::chrono::milliseconds keepAlive_ = kDefaultKeepAlive;
    std::chrono::milliseconds readingGap_ = kDefaultReadingGap;
    bool scripted_ = true;
    std::string lineEnd_ = "\n";
    bool byteOrderMark_ = false;
    bool stopping_ = false;
};

// GET /api/stream
Reply openStream(ServerState& state, const RouteRequest& request);
// POST /__control/stream, GET /__control/stream
Reply controlStream(ServerState& state, const RouteRequest& request);
Reply streamStatus(ServerState& state, const RouteRequest& request);

}  // namespace qv::devserver
