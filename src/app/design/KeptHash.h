#pragma once
// A 128-bit hash of bytes for the lists a start keeps for the next: two
// 64-bit lanes over the words, seeded apart, so that a kept answer is only
// given for what agrees in all 128 bits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qv::design {

class KeptHash {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (; size >= 8; bytes += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            mix(word);
        }
        if (size > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, size);
            mix(word ^ (std::uint64_t(size) << 56));
        }
    }
    std::array<std::uint64_t, 2> result() const { return {finish(lanes_[0]), finish(lanes_[1])}; }

private:
    void mix(std::uint64_t word) {
        lanes_[0] = (lanes_[0] ^ (word * 0x9e3779b97f4a7c15ull)) * 0xbf58476d1ce4e5b9ull;
        lanes_[0] ^= lanes_[0] >> 31;
        lanes_[1] = (lanes_[1] + (word ^ (word >> 29)) * 0x94d049bb133111ebull) * 0xff51afd7ed558ccdull;
        lanes_[1] ^= lanes_[1] >> 33;
    }
    static std::uint64_t finish(std::uint64_t value) {
        value ^= value >> 33;
        value *= 0xc4ceb9fe1a85ec53ull;
        return value ^ (value >> 33);
    }
    std::array<std::uint64_t, 2> lanes_{0x243f6a8885a308d3ull, 0x13198a2e03707344ull};
};

}  // namespace qv::design
