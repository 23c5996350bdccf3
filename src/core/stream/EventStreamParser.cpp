#include "core/stream/EventStreamParser.h"

namespace qv {
namespace {

std::string_view trimmedSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

void EventStreamParser::feed(std::string_view bytes) {
    if (failed_ || bytes.empty()) return;
    // Drop the lines already handed out before the buffer grows.
    if (consumed_ > 0) {
        buffer_.erase(0, consumed_);
        scanned_ -= consumed_;
        consumed_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<std::string_view> EventStreamParser::nextLine() {
    if (failed_) return std::nullopt;
    if (!startChecked_) {
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        const std::string_view start = std::string_view(buffer_).substr(0, kByteOrderMark.size());
        // Until three bytes came, a prefix of the mark may still become one.
        if (start.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(start)) return std::nullopt;
        if (start == kByteOrderMark) consumed_ = scanned_ = kByteOrderMark.size();
        startChecked_ = true;
    }
    if (afterCR_ && consumed_ < buffer_.size()) {
        if (buffer_[consumed_] == '\n') scanned_ = ++consumed_;
        afterCR_ = false;
    }
    const std::size_t lineStart = consumed_;
    const std::size_t searchFrom = std::max(scanned_, lineStart);
    const std::size_t lineBreak = buffer_.find_first_of("\r\n", searchFrom);
    if (lineBreak == std::string::npos) {
        scanned_ = buffer_.size();
        if (buffer_.size() - lineStart > maxLineBytes_) failed_ = true;
        return std::nullopt;
    }
    if (lineBreak - lineStart > maxLineBytes_) {
        failed_ = true;
        return std::nullopt;
    }
    consumed_ = lineBreak + 1;
    if (buffer_[lineBreak] == '\r') {
        // Its LF, if one follows, may still be on the way.
        if (consumed_ < buffer_.size())
            consumed_ += buffer_[consumed_] == '\n' ? 1 : 0;
        else
            afterCR_ = true;
    }
    scanned_ = consumed_;
    return std::string_view(buffer_).substr(lineStart, lineBreak - lineStart);
}

std::optional<StreamMessage> EventStreamParser::apply(std::string_view line) {
    constexpr std::string_view kEvent = "event:";
    constexpr std::string_view kData = "data:";
    if (line.empty()) {
        eventName_.clear();
    } else if (line.starts_with(kEvent)) {
        eventName_ = trimmedSpacesAndTabs(line.substr(kEvent.size()));
    } else if (line.starts_with(kData)) {
        return StreamMessage{eventName_, std::string(trimmedSpacesAndTabs(line.substr(kData.size())))};
    }
    return std::nullopt;
}

}  // namespace qv
