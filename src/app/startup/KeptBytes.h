#pragma once
// The bytes of the lists a start keeps for the next (fontconfig's answers,
// glyph pictures): numbers little-endian, texts with their length before
// them. A reader that runs short, or meets a count or text over its limit,
// fails, and reads nothing more.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qv::startup::keptbytes {

class Writer {
public:
    void u8(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) u8(static_cast<std::uint8_t>(value >> shift));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void u64(std::uint64_t value) {
        u32(static_cast<std::uint32_t>(value));
        u32(static_cast<std::uint32_t>(value >> 32));
    }
    void f64(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u64(bits);
    }
    void text(std::string_view value) {
        u32(static_cast<std::uint32_t>(value.size()));
        out_ += value;
    }
    void raw(std::string_view value) { out_ += value; }
    std::size_t size() const { return out_.size(); }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

class Reader {
public:
    // Texts longer than `longestText` are refused.
    explicit Reader(std::string_view in, std::uint32_t longestText = 0) : in_(in), longestText_(longestText) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && at_ == in_.size(); }
    std::size_t offset() const { return at_; }
    std::uint8_t u8() {
        if (!need(1)) return 0;
        return static_cast<std::uint8_t>(in_[at_++]);
    }
    std::uint32_t u32() {
        if (!need(4)) return 0;
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t(std::uint8_t(in_[at_++])) << shift;
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64() {
        const std::uint64_t low = u32();
        return low | std::uint64_t(u32()) << 32;
    }
    double f64() {
        const std::uint64_t bits = u64();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string_view raw(std::size_t size) {
        if (!need(size)) return {};
        const auto part = in_.substr(at_, size);
        at_ += size;
        return part;
    }
    std::string text() {
        const std::uint32_t size = u32();
        if (size > longestText_) ok_ = false;
        return std::string(raw(ok_ ? size : 0));
    }
    // A count read from the bytes, refused above `most`.
    std::uint32_t count(std::uint32_t most) {
        const std::uint32_t value = u32();
        if (value > most) ok_ = false;
        return ok_ ? value : 0;
    }
    void fail() { ok_ = false; }

private:
    bool need(std::size_t size) {
        if (ok_ && in_.size() - at_ >= size) return true;
        ok_ = false;
        return false;
    }
    std::string_view in_;
    std::uint32_t longestText_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace qv::startup::keptbytes
