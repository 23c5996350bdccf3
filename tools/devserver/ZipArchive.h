#pragma once
// Zip archives as the export writes them and the import reads them: stored
// or deflated entries, no encryption and no zip64, so every archive stays
// under 4 GiB. The writer lays an archive out as pieces, so that a large
// entry made of one repeated block is sent without being held whole; the
// reader checks every offset and size against the bytes it was given.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::devserver::zip {

// The largest archive the writer lays out (the zip format's own limit, less room for the directory).
inline constexpr std::uint64_t kLargestArchive = 0xFFF0'0000;

// An entry's bytes: `head`, then `block` `repeats` times.
struct EntryBytes {
    std::string head;
    std::shared_ptr<const std::string> block;
    std::uint64_t repeats = 0;
    std::uint64_t size() const { return head.size() + (block ? block->size() * repeats : 0); }
};

struct Entry {
    std::string name;
    EntryBytes bytes;
    bool deflate = false;  // only for an entry without a repeated block
};

// A laid-out archive: its bytes in order, held as pieces that may repeat.
class Archive {
public:
    std::uint64_t size() const { return size_; }
    // Copies up to `length` bytes from `offset` on into `out`; answers how many.
    std::size_t read(std::uint64_t offset, char* out, std::size_t length) const;
    std::string bytes() const;  // the whole archive, for a small one

private:
    friend Archive layOut(const std::vector<Entry>& entries, double modifiedMs, std::size_t commentBytes);
    struct Piece {
        std::shared_ptr<const std::string> bytes;
        std::uint64_t repeats = 1;
    };
    void append(std::shared_ptr<const std::string> bytes, std::uint64_t repeats = 1);

    std::vector<Piece> pieces_;
    std::uint64_t size_ = 0;
};

// The archive of `entries`, each dated `modifiedMs` (ms since 1970, UTC),
// ending in a comment of `commentBytes` spaces (at most 65,535).
Archive layOut(const std::vector<Entry>& entries, double modifiedMs, std::size_t commentBytes = 0);

struct ReadEntry {
    std::string name;
    std::uint16_t method = 0;  // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t dataOffset = 0;
};

class Reader {
public:
    // The archive in `bytes` (which must outlive the reader); absent, with
    // the reason in `why`, when they are not a zip archive this reader reads.
    static std::optional<Reader> open(std::string_view bytes, std::string& why);

    const std::vector<ReadEntry>& entries() const { return entries_; }
    const ReadEntry* find(std::string_view name) const;
    // Hands the entry's bytes to `each` piece by piece and checks them
    // against its size and checksum; false when they do not match.
    bool stream(const ReadEntry& entry, const std::function<void(std::string_view)>& each) const;
    // The entry's bytes; absent when broken or larger than `limit`.
    std::optional<std::string> extract(const ReadEntry& entry, std::size_t limit) const;

private:
    std::string_view bytes_;
    std::vector<ReadEntry> entries_;
};

}  // namespace qv::devserver::zip
