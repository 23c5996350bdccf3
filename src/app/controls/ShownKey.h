#pragma once
// What a piece of a page shows, written down as one comparable value: a piece
// whose key is the same as when it was built shows the same, and is kept
// rather than made again for a reading. Numbers go in by their bits, so the
// key never depends on the process locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::app::pages {

class ShownKey {
public:
    ShownKey& operator<<(std::string_view text);
    ShownKey& operator<<(const char* text) { return *this << std::string_view(text); }
    ShownKey& operator<<(const std::string& text) { return *this << std::string_view(text); }
    ShownKey& operator<<(double value);
    ShownKey& operator<<(int value) { return *this << std::int64_t(value); }
    ShownKey& operator<<(std::int64_t value) { return *this << std::to_string(value); }
    ShownKey& operator<<(bool value);
    template <typename T>
    ShownKey& operator<<(const std::optional<T>& value) {
        if (!value) return *this << std::string_view("\x1e");
        return *this << *value;
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace qv::app::pages
