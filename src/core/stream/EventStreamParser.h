#pragma once
// The event stream's text format, fed with bytes as they come off the wire:
// lines end at CR, LF or CRLF (a CR at the end of one read and an LF at the
// start of the next are one line end); one byte-order mark at the very start
// is skipped; "event: name" names the
// messages that follow until the next "event:" line or an empty line; each
// "data: body" line is one message. Other lines (comments such as
// ": keep-alive", unknown fields, other capitalisations) are ignored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct StreamMessage {
    std::string event;  // empty when no "event:" line named it
    std::string data;   // the bytes after "data:", spaces and tabs trimmed

    bool operator==(const StreamMessage&) const = default;
};

class EventStreamParser {
public:
    // A server that never sends a line break must not grow the buffer without end.
    static constexpr std::size_t kDefaultMaxLineBytes = std::size_t(1) << 20;

    explicit EventStreamParser(std::size_t maxLineBytes = kDefaultMaxLineBytes) : maxLineBytes_(maxLineBytes) {}

    // Takes the next bytes; complete lines are then taken with `nextLine`.
    // Ignored once the parser has failed.
    void feed(std::string_view bytes);

    // The next complete line without its break, valid until the next call of
    // `feed` or `nextLine`; absent when no complete line is buffered, or when
    // a line longer than the limit arrived (then `failed()` is true and
    // nothing more comes).
    std::optional<std::string_view> nextLine();

    // Applies one line to the current event name; a "data:" line gives its message.
    std::optional<StreamMessage> apply(std::string_view line);

    // Both steps at once, for callers that need no check between lines.
    // False when a line was too long.
    template <class OnMessage>
    bool feed(std::string_view bytes, OnMessage&& onMessage) {
        feed(bytes);
        while (auto line = nextLine()) {
            if (auto message = apply(*line)) onMessage(std::move(*message));
        }
        return !failed_;
    }

    const std::string& eventName() const { return eventName_; }
    bool failed() const { return failed_; }
    std::size_t maxLineBytes() const { return maxLineBytes_; }

private:
    std::size_t maxLineBytes_;
    std::string buffer_;
    std::size_t consumed_ = 0;   // bytes of `buffer_` already handed out as lines
    std::size_t scanned_ = 0;    // bytes of the open line already searched for a break
    bool startChecked_ = false;  // the first bytes were looked at for a byte-order mark
    bool afterCR_ = false;       // the last line ended with a CR: an LF next is part of that end
    std::string eventName_;
    bool failed_ = false;
};

}  // namespace qv
