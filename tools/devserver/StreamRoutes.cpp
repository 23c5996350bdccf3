#include "StreamRoutes.h"

#include <poll.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>

#include "Clock.h"
#include "Connection.h"
#include "Routes.h"
#include "SampleDrive.h"

namespace qv::devserver {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct StreamHub::Stream {
    std::vector<StreamItem> script;
    std::size_t nextScripted = 0;
    Clock::time_point nextScriptedAt;
    StreamHub::LiveReading live;
    Clock::time_point nextLiveAt;
    std::deque<StreamItem> pushed;
    int burstNext = 0;  // the burst's next message number
    int burstEnd = 0;
    std::string burstVin;
    Clock::time_point lastWrite;
    int sent = 0;
    bool dropped = false;
    std::string session;
    std::string lineEnd = "\n";
    bool byteOrderMarkPending = false;
};

namespace {

constexpr milliseconds kSlice{100};
constexpr std::string_view kScriptFile = "stream.json";
constexpr std::string_view kKeepAlive = ": keep-alive";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A burst goes out in writes of about this size: the client's reading, not
// the server's writing, is what a burst measures.
constexpr std::size_t kBurstWriteBytes = 64 * 1024;

std::string scriptError(std::string_view what) {
    std::string text(kScriptFile);
    text += ": ";
    text += what;
    return text;
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string format(const StreamItem& item, const std::string& lineEnd) {
    std::string text;
    if (!item.event.empty()) text += "event: " + item.event + lineEnd;
    text += "data: " + item.data + lineEnd + lineEnd;
    return text;
}

// One message of a burst: a driving car whose signals change every time;
// "Seq" numbers them so that a reader knows the last one.
std::string burstMessage(const std::string& vin, int seq, const std::string& lineEnd) {
    const Json data{{"vin", vin},
                    {"ts", 1797390000000.0 + seq},
                    {"data",
                     {{"Seq", seq},
                      {"VehicleSpeed", 30 + seq % 70},
                      {"DrivePower", 12 + seq % 30},
                      {"PackCurrent", -30.5 - seq % 20},
                      {"BatteryLevel", 80 - seq % 5}}}};
    return format(StreamItem{"data", dumpJson(data), {}}, lineEnd);
}

// {"event": "...", "data": <any JSON>} or {"event": "...", "raw": "text"}, with
// an optional "delayMs"; the error says what is wrong.
std::variant<StreamItem, std::string> parseItem(const Json& spec) {
    if (!spec.is_object()) return std::string("a message is a JSON object");
    StreamItem item;
    if (const auto event = spec.find("event"); event != spec.end()) {
        if (!event->is_string() || hasLineBreak(event->get<std::string>()))
            return std::string("\"event\" must be text on one line");
        item.event = event->get<std::string>();
    }
    const auto data = spec.find("data");
    const auto raw = spec.find("raw");
    if (raw != spec.end()) {
        if (!raw->is_string() || hasLineBreak(raw->get<std::string>()))
            return std::string("\"raw\" must be text on one line");
        item.data = raw->get<std::string>();
    } else if (data != spec.end()) {
        item.data = dumpJson(*data);  // compact: one line
    } else {
        return std::string("a message needs \"data\" or \"raw\"");
    }
    if (const auto delay = spec.find("delayMs"); delay != spec.end()) {
        if (!delay->is_number_integer() || delay->get<std::int64_t>() < 0 || delay->get<std::int64_t>() > 600'000)
            return std::string("\"delayMs\" must be a whole number of milliseconds up to 600000");
        item.delay = milliseconds(delay->get<std::int64_t>());
    }
    return item;
}

// Reads the sample script into `script`; the error says what is wrong with the file.
std::optional<std::string> loadScript(const ServerState& state, std::vector<StreamItem>& script) {
    std::ifstream in(state.dataDir() / kScriptFile, std::ios::binary);
    if (!in) return std::nullopt;  // no script: keep-alives only
    std::ostringstream text;
    text << in.rdbuf();
    Json spec;
    try {
        spec = parseJson(text.str());
    } catch (const DecodeError& error) {
        return scriptError(error.what());
    }
    if (!spec.is_array()) return scriptError("a list of messages");
    for (const auto& entry : spec) {
        auto item = parseItem(entry);
        if (auto* error = std::get_if<std::string>(&item)) return scriptError(*error);
        script.push_back(std::get<StreamItem>(std::move(item)));
    }
    return std::nullopt;
}

// The client closed its end: nothing more will be read from the socket.
bool clientLeft(int fd) {
    if (fd < 0) return false;
    pollfd watch{fd, POLLIN | POLLRDHUP, 0};
    if (poll(&watch, 1, 0) <= 0) return false;
    if (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) return true;
    char byte = 0;
    return recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace

// ---- the hub -----------------------------------------------------------

std::shared_ptr<StreamHub::Stream> StreamHub::open(std::vector<StreamItem> script, std::string session,
                                                   LiveReading live) {
    auto stream = std::make_shared<Stream>();
    const auto now = Clock::now();
    stream->lastWrite = now;
    stream->session = std::move(session);
    const std::scoped_lock lock(mutex_);
    stream->lineEnd = lineEnd_;
    stream->byteOrderMarkPending = byteOrderMark_;
    if (scripted_) {
        stream->script = std::move(script);
        stream->live = std::move(live);
    }
    if (!stream->script.empty()) stream->nextScriptedAt = now + stream->script.front().delay;
    stream->nextLiveAt = now + readingGap_;
    streams_.insert(stream);
    return stream;
}

void StreamHub::close(const std::shared_ptr<Stream>& stream) {
    const std::scoped_lock lock(mutex_);
    streams_.erase(stream);
}

std::optional<std::string> StreamHub::next(Stream& stream, milliseconds slice) {
    std::unique_lock lock(mutex_);
    const auto until = Clock::now() + slice;
    for (;;) {
        if (stopping_ || stream.dropped) return std::nullopt;
        if (stream.byteOrderMarkPending) {
            stream.byteOrderMarkPending = false;
            return std::string(kByteOrderMark);
        }
        if (dropAfter_ && stream.sent >= *dropAfter_) {
            stream.dropped = true;
            if (dropsLeft_ && --*dropsLeft_ <= 0) {
                dropAfter_.reset();
                dropsLeft_.reset();
            }
            return std::nullopt;
        }
        const auto now = Clock::now();
        std::optional<StreamItem> item;
        if (!stream.pushed.empty()) {
            item = std::move(stream.pushed.front());
            stream.pushed.pop_front();
        } else if (stream.nextScripted < stream.script.size() && now >= stream.nextScriptedAt) {
            item = stream.script[stream.nextScripted++];
            if (stream.nextScripted < stream.script.size())
                stream.nextScriptedAt = now + stream.script[stream.nextScripted].delay;
        } else if (stream.live && now >= stream.nextLiveAt) {
            stream.nextLiveAt = now + readingGap_;
            item = stream.live(readingGap_);
        }
        if (!item && stream.burstNext < stream.burstEnd) {
            std::string text;
            while (stream.burstNext < stream.burstEnd && text.size() < kBurstWriteBytes) {
                text += burstMessage(stream.burstVin, stream.burstNext++, stream.lineEnd);
                ++stream.sent;
            }
            stream.lastWrite = now;
            return text;
        }
        if (item) {
            ++stream.sent;
            stream.lastWrite = now;
            return format(*item, stream.lineEnd);
        }
        if (now - stream.lastWrite >= keepAlive_) {
            stream.lastWrite = now;
            return std::string(kKeepAlive) + stream.lineEnd;
        }
        auto wakeAt = std::min(until, stream.lastWrite + keepAlive_);
        if (stream.nextScripted < stream.script.size()) wakeAt = std::min(wakeAt, stream.nextScriptedAt);
        if (stream.live) wakeAt = std::min(wakeAt, stream.nextLiveAt);
        if (now >= until) return std::string();
        wake_.wait_until(lock, wakeAt);
    }
}

void StreamHub::setDropAfter(std::optional<int> messages, std::optional<int> count) {
    {
        const std::scoped_lock lock(mutex_);
        dropAfter_ = messages;
        dropsLeft_ = messages ? count : std::nullopt;
    }
    wake_.notify_all();
}

void StreamHub::dropNow() {
    {
        const std::scoped_lock lock(mutex_);
        for (const auto& stream : streams_) stream->dropped = true;
    }
    wake_.notify_all();
}

int StreamHub::push(const StreamItem& item) {
    int count = 0;
    {
        const std::scoped_lock lock(mutex_);
        for (const auto& stream : streams_) {
            if (stream->dropped) continue;
            stream->pushed.push_back(item);
            ++count;
        }
    }
    wake_.notify_all();
    return count;
}

int StreamHub::burst(int count, const std::string& vin) {
    int streams = 0;
    {
        const std::scoped_lock lock(mutex_);
        for (const auto& stream : streams_) {
            if (stream->dropped) continue;
            stream->burstEnd = stream->burstNext + count;
            stream->burstVin = vin;
            ++streams;
        }
    }
    wake_.notify_all();
    return streams;
}

void StreamHub::setKeepAlive(milliseconds interval) {
    {
        const std::scoped_lock lock(mutex_);
        keepAlive_ = interval;
    }
    wake_.notify_all();
}

void StreamHub::setReadingGap(milliseconds gap) {
    {
        const std::scoped_lock lock(mutex_);
        readingGap_ = gap;
        for (const auto& stream : streams_) stream->nextLiveAt = std::min(stream->nextLiveAt, Clock::now() + gap);
    }
    wake_.notify_all();
}

milliseconds StreamHub::readingGap() const {
    const std::scoped_lock lock(mutex_);
    return readingGap_;
}

void StreamHub::setScripted(bool scripted) {
    const std::scoped_lock lock(mutex_);
    scripted_ = scripted;
}

void StreamHub::setLineEnd(std::string lineEnd) {
    const std::scoped_lock lock(mutex_);
    lineEnd_ = std::move(lineEnd);
}

void StreamHub::setByteOrderMark(bool on) {
    const std::scoped_lock lock(mutex_);
    byteOrderMark_ = on;
}

bool StreamHub::scripted() const {
    const std::scoped_lock lock(mutex_);
    return scripted_;
}

int StreamHub::openCount() const {
    const std::scoped_lock lock(mutex_);
    int count = 0;
    for (const auto& stream : streams_) count += stream->dropped ? 0 : 1;
    return count;
}

void StreamHub::reset() {
    {
        const std::scoped_lock lock(mutex_);
        dropAfter_.reset();
        dropsLeft_.reset();
        keepAlive_ = kDefaultKeepAlive;
        readingGap_ = kDefaultReadingGap;
        scripted_ = true;
        lineEnd_ = "\n";
        byteOrderMark_ = false;
    }
    wake_.notify_all();
}

void StreamHub::stop() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
}

// ---- routes ------------------------------------------------------------

Reply openStream(ServerState& state, const RouteRequest& request) {
    if (!request.member || !request.session) return jsonReply(401, Json{{"error", "unauthorized"}});
    std::vector<StreamItem> script;
    if (const auto error = loadScript(state, script)) return errorReply(500, "bad_sample_data", *error);
    auto& hub = state.streams;
    auto stream = hub.open(std::move(script), *request.session,
                           [&state](milliseconds gap) { return sampleDriveReading(state, nowMs(), gap); });
    const int socket = connectionSocket(request.http);
    Reply reply;
    reply.contentType = "text/event-stream";
    // Holds one worker of the pool for as long as it runs: it ends when the
    // client leaves, the session ends, a test drops it or the server stops.
    reply.chunks = [&state, &hub, stream, socket](std::size_t, httplib::DataSink& sink) {
        for (;;) {
            const auto text = hub.next(*stream, kSlice);
            if (!text) return false;  // cut off without an end: a dropped connection
            if (!text->empty()) return sink.write(text->data(), text->size());
            if (clientLeft(socket) || !state.sessions.memberFor(stream->session)) return false;
        }
    };
    reply.releaseChunks = [&hub, stream](bool) { hub.close(stream); };
    return reply;
}

Reply controlStream(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body) return errorReply(400, "invalid_stream", "a stream switch is a JSON object");
    auto& hub = state.streams;
    Json answer{{"ok", true}};

    // Checked whole before anything changes.
    std::optional<StreamItem> push;
    if (const auto found = body->find("push"); found != body->end()) {
        auto item = parseItem(*found);
        if (auto* error = std::get_if<std::string>(&item)) return errorReply(400, "invalid_stream", *error);
        push = std::get<StreamItem>(std::move(item));
    }
    std::optional<std::optional<int>> dropAfter;
    std::optional<int> dropCount;
    if (const auto found = body->find("drop_after"); found != body->end()) {
        if (found->is_null())
            dropAfter.emplace(std::nullopt);
        else if (found->is_number_integer() && found->get<std::int64_t>() >= 0 &&
                 found->get<std::int64_t>() < 1'000'000)
            dropAfter.emplace(int(found->get<std::int64_t>()));
        else
            return errorReply(400, "invalid_stream", "\"drop_after\" must be a whole number of messages or null");
        if (const auto count = body->find("count"); count != body->end()) {
            if (!count->is_number_integer() || count->get<std::int64_t>() < 1 || count->get<std::int64_t>() > 1'000'000)
                return errorReply(400, "invalid_stream", "\"count\" must be a whole number from 1");
            dropCount = int(count->get<std::int64_t>());
        }
    }
    std::optional<milliseconds> keepAlive;
    if (const auto found = body->find("keepalive_ms"); found != body->end()) {
        if (!found->is_number_integer() || found->get<std::int64_t>() < 10 || found->get<std::int64_t>() > 600'000)
            return errorReply(400, "invalid_stream", "\"keepalive_ms\" must be from 10 to 600000");
        keepAlive = milliseconds(found->get<std::int64_t>());
    }
    std::optional<milliseconds> readingGap;
    if (const auto found = body->find("reading_ms"); found != body->end()) {
        if (!found->is_number_integer() || found->get<std::int64_t>() < 10 || found->get<std::int64_t>() > 600'000)
            return errorReply(400, "invalid_stream", "\"reading_ms\" must be from 10 to 600000");
        readingGap = milliseconds(found->get<std::int64_t>());
    }
    std::optional<bool> scripted;
    if (const auto found = body->find("script"); found != body->end()) {
        if (!found->is_boolean()) return errorReply(400, "invalid_stream", "\"script\" must be true or false");
        scripted = found->get<bool>();
    }
    std::optional<std::string> lineEnd;
    if (const auto found = body->find("line_end"); found != body->end()) {
        static const std::pair<const char*, const char*> kLineEnds[] = {{"lf", "\n"}, {"cr", "\r"}, {"crlf", "\r\n"}};
        for (const auto& [name, bytes] : kLineEnds)
            if (found->is_string() && found->get<std::string>() == name) lineEnd = bytes;
        if (!lineEnd) return errorReply(400, "invalid_stream", "\"line_end\" must be lf, cr or crlf");
    }
    std::optional<bool> byteOrderMark;
    if (const auto found = body->find("bom"); found != body->end()) {
        if (!found->is_boolean()) return errorReply(400, "invalid_stream", "\"bom\" must be true or false");
        byteOrderMark = found->get<bool>();
    }
    std::optional<std::pair<int, std::string>> burst;
    if (const auto found = body->find("burst"); found != body->end()) {
        const auto count = found->is_object() ? found->find("count") : found->end();
        const auto vin = found->is_object() ? found->find("vin") : found->end();
        if (count == found->end() || !count->is_number_integer() || count->get<std::int64_t>() < 1 ||
            count->get<std::int64_t>() > 10'000'000 || vin == found->end() || !vin->is_string() ||
            hasLineBreak(vin->get<std::string>()) || vin->get<std::string>().find('"') != std::string::npos)
            return errorReply(400, "invalid_stream",
                              "\"burst\" must be {\"count\": 1 to 10000000, \"vin\": text on one line}");
        burst.emplace(int(count->get<std::int64_t>()), vin->get<std::string>());
    }
    std::optional<bool> drive;
    if (const auto found = body->find("drive"); found != body->end()) {
        if (!found->is_boolean()) return errorReply(400, "invalid_stream", "\"drive\" must be true or false");
        drive = found->get<bool>();
    }
    bool dropNow = false;
    if (const auto found = body->find("drop_now"); found != body->end()) {
        if (!found->is_boolean()) return errorReply(400, "invalid_stream", "\"drop_now\" must be true or false");
        dropNow = found->get<bool>();
    }

    if (drive) state.setDriveSwitch(*drive);
    if (keepAlive) hub.setKeepAlive(*keepAlive);
    if (readingGap) hub.setReadingGap(*readingGap);
    if (scripted) hub.setScripted(*scripted);
    if (lineEnd) hub.setLineEnd(*lineEnd);
    if (byteOrderMark) hub.setByteOrderMark(*byteOrderMark);
    if (dropAfter) hub.setDropAfter(*dropAfter, dropCount);
    if (push) answer["streams"] = hub.push(*push);
    if (burst) answer["streams"] = hub.burst(burst->first, burst->second);
    // Open streams reconnect, and hear the car at its new pace.
    if (dropNow || drive.value_or(false)) hub.dropNow();
    return jsonReply(200, answer);
}

Reply streamStatus(ServerState& state, const RouteRequest&) {
    return jsonReply(200, Json{{"open", state.streams.openCount()}, {"script", state.streams.scripted()}});
}

}  // namespace qv::devserver
