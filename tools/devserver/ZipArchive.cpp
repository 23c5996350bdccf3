#include "ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace qv::devserver::zip {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::size_t kLocalHeader = 30;
constexpr std::size_t kCentralHeader = 46;
constexpr std::size_t kEndRecord = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::uint16_t kVersionNeeded = 20;      // 2.0: deflate
constexpr std::uint16_t kVersionMadeBy = 0x0314;  // Unix, 2.0
constexpr std::uint16_t kUtf8Names = 0x0800;      // general purpose flag bit 11
constexpr std::uint16_t kEncrypted = 0x0001;      // general purpose flag bit 0
constexpr std::uint32_t kRegularFile = 0100644u << 16;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr int kRawDeflate = -15;  // window bits: no zlib header, as zip keeps it
constexpr std::size_t kInflateBuffer = 64 * 1024;

void put16(std::string& out, std::uint32_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
std::uint32_t get16(std::string_view bytes, std::uint64_t at) {
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
}
std::uint32_t get32(std::string_view bytes, std::uint64_t at) { return get16(bytes, at) | get16(bytes, at + 2) << 16; }

std::uint32_t crcOf(std::uint32_t crc, std::string_view bytes) {
    return std::uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

std::uint32_t crcOf(const EntryBytes& bytes) {
    std::uint32_t crc = crcOf(0, bytes.head);
    if (!bytes.block || bytes.repeats == 0) return crc;
    const std::uint32_t blockCrc = crcOf(0, *bytes.block);
    const auto blockLength = z_off_t(bytes.block->size());
    for (std::uint64_t i = 0; i < bytes.repeats; ++i) crc = std::uint32_t(crc32_combine(crc, blockCrc, blockLength));
    return crc;
}

std::string deflated(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflate, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate would not start");
    std::string out(deflateBound(&stream, uLong(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    return out;
}

// The MS-DOS time and date that zip headers carry, from ms since 1970 (UTC).
std::pair<std::uint16_t, std::uint16_t> dosTimeAndDate(double ms) {
    using namespace std::chrono;
    const sys_seconds at{seconds(std::int64_t(ms / 1000))};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    const int year = std::clamp(int(date.year()), 1980, 2107);
    const auto dosTime = std::uint16_t(time.hours().count() << 11 | time.minutes().count() << 5 |
                                       std::int64_t(time.seconds().count()) / 2);
    const auto dosDate = std::uint16_t((year - 1980) << 9 | unsigned(date.month()) << 5 | unsigned(date.day()));
    return {dosTime, dosDate};
}

}  // namespace

void Archive::append(std::shared_ptr<const std::string> bytes, std::uint64_t repeats) {
    if (!bytes || bytes->empty() || repeats == 0) return;
    size_ += bytes->size() * repeats;
    pieces_.push_back({std::move(bytes), repeats});
}

std::size_t Archive::read(std::uint64_t offset, char* out, std::size_t length) const {
    std::size_t copied = 0;
    std::uint64_t start = 0;
    for (const Piece& piece : pieces_) {
        const std::uint64_t pieceSize = piece.bytes->size() * piece.repeats;
        if (offset + copied >= start + pieceSize) {
            start += pieceSize;
            continue;
        }
        while (copied < length && offset + copied < start + pieceSize) {
            const std::uint64_t within = (offset + copied - start) % piece.bytes->size();
            const std::size_t count =
                std::size_t(std::min<std::uint64_t>(piece.bytes->size() - within, length - copied));
            std::memcpy(out + copied, piece.bytes->data() + within, count);
            copied += count;
        }
        if (copied == length) break;
        start += pieceSize;
    }
    return copied;
}

std::string Archive::bytes() const {
    std::string out(size_, '\0');
    out.resize(read(0, out.data(), out.size()));
    return out;
}

Archive layOut(const std::vector<Entry>& entries, double modifiedMs, std::size_t commentBytes) {
    const auto [dosTime, dosDate] = dosTimeAndDate(modifiedMs);
    Archive archive;
    std::string central;
    for (const Entry& entry : entries) {
        const bool deflate = entry.deflate && !(entry.bytes.block && entry.bytes.repeats > 0);
        const std::string packed = deflate ? deflated(entry.bytes.head) : std::string();
        const std::uint64_t size = entry.bytes.size();
        const std::uint64_t packedSize = deflate ? packed.size() : size;
        const std::uint32_t crc = crcOf(entry.bytes);
        const auto offset = std::uint32_t(archive.size());

        const auto fields = [&](std::string& out) {
            put16(out, kVersionNeeded);
            put16(out, kUtf8Names);
            put16(out, deflate ? kDeflated : kStored);
            put16(out, dosTime);
            put16(out, dosDate);
            put32(out, crc);
            put32(out, std::uint32_t(packedSize));
            put32(out, std::uint32_t(size));
            put16(out, std::uint32_t(entry.name.size()));
            put16(out, 0);  // no extra field
        };
        auto local = std::make_shared<std::string>();
        put32(*local, kLocalSignature);
        fields(*local);
        *local += entry.name;
        *local += deflate ? packed : entry.bytes.head;
        archive.append(std::move(local));
        if (!deflate) archive.append(entry.bytes.block, entry.bytes.repeats);

        put32(central, kCentralSignature);
        put16(central, kVersionMadeBy);
        fields(central);
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, kRegularFile);
        put32(central, offset);
        central += entry.name;
    }
    const auto centralOffset = std::uint32_t(archive.size());
    auto tail = std::make_shared<std::string>(std::move(central));
    put32(*tail, kEndSignature);
    put16(*tail, 0);
    put16(*tail, 0);
    put16(*tail, std::uint32_t(entries.size()));
    put16(*tail, std::uint32_t(entries.size()));
    put32(*tail, std::uint32_t(tail->size() - 4 - 8));
    put32(*tail, centralOffset);
    const std::size_t comment = std::min(commentBytes, kLongestComment);
    put16(*tail, std::uint32_t(comment));
    tail->append(comment, ' ');
    archive.append(std::move(tail));
    return archive;
}

std::optional<Reader> Reader::open(std::string_view bytes, std::string& why) {
    if (bytes.size() < kEndRecord) {
        why = "It is too short to be a zip archive.";
        return std::nullopt;
    }
    // The end record sits before a comment of at most 65,535 bytes.
    std::optional<std::uint64_t> end;
    const std::uint64_t lowest =
        bytes.size() > kEndRecord + kLongestComment ? bytes.size() - kEndRecord - kLongestComment : 0;
    for (std::uint64_t at = bytes.size() - kEndRecord + 1; at-- > lowest;) {
        if (get32(bytes, at) == kEndSignature && at + kEndRecord + get16(bytes, at + 20) == bytes.size()) {
            end = at;
            break;
        }
    }
    if (!end) {
        why = "It has no zip directory.";
        return std::nullopt;
    }
    const std::uint64_t count = get16(bytes, *end + 10);
    const std::uint64_t centralSize = get32(bytes, *end + 12);
    const std::uint64_t centralOffset = get32(bytes, *end + 16);
    if (get16(bytes, *end + 4) != 0 || get16(bytes, *end + 6) != 0 || get16(bytes, *end + 8) != count ||
        centralOffset + centralSize > *end) {
        why = "Its zip directory is broken or spans several files.";
        return std::nullopt;
    }
    Reader reader;
    reader.bytes_ = bytes;
    std::uint64_t at = centralOffset;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (at + kCentralHeader > centralOffset + centralSize || get32(bytes, at) != kCentralSignature) {
            why = "Its zip directory is broken.";
            return std::nullopt;
        }
        ReadEntry entry;
        const std::uint32_t flags = get16(bytes, at + 8);
        entry.method = std::uint16_t(get16(bytes, at + 10));
        entry.crc = get32(bytes, at + 16);
        entry.compressedSize = get32(bytes, at + 20);
        entry.size = get32(bytes, at + 24);
        const std::uint64_t nameLength = get16(bytes, at + 28);
        const std::uint64_t extraLength = get16(bytes, at + 30);
        const std::uint64_t commentLength = get16(bytes, at + 32);
        const std::uint64_t localOffset = get32(bytes, at + 42);
        const std::uint64_t next = at + kCentralHeader + nameLength + extraLength + commentLength;
        if (next > centralOffset + centralSize) {
            why = "Its zip directory is broken.";
            return std::nullopt;
        }
        entry.name = std::string(bytes.substr(at + kCentralHeader, nameLength));
        if (flags & kEncrypted) {
            why = "It is encrypted.";
            return std::nullopt;
        }
        if (entry.method != kStored && entry.method != kDeflated) {
            why = "It is packed in a way this server does not read.";
            return std::nullopt;
        }
        if (localOffset + kLocalHeader > centralOffset || get32(bytes, localOffset) != kLocalSignature) {
            why = "An entry of it is missing.";
            return std::nullopt;
        }
        entry.dataOffset = localOffset + kLocalHeader + get16(bytes, localOffset + 26) + get16(bytes, localOffset + 28);
        if (entry.dataOffset + entry.compressedSize > centralOffset ||
            (entry.method == kStored && entry.compressedSize != entry.size)) {
            why = "An entry of it is cut short.";
            return std::nullopt;
        }
        reader.entries_.push_back(std::move(entry));
        at = next;
    }
    return reader;
}

const ReadEntry* Reader::find(std::string_view name) const {
    for (const ReadEntry& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

bool Reader::stream(const ReadEntry& entry, const std::function<void(std::string_view)>& each) const {
    const std::string_view packed = bytes_.substr(entry.dataOffset, entry.compressedSize);
    std::uint32_t crc = 0;
    std::uint64_t total = 0;
    const auto hand = [&](std::string_view piece) {
        crc = crcOf(crc, piece);
        total += piece.size();
        each(piece);
    };
    if (entry.method == kStored) {
        for (std::size_t at = 0; at < packed.size(); at += kInflateBuffer) hand(packed.substr(at, kInflateBuffer));
        return total == entry.size && crc == entry.crc;
    }
    z_stream stream{};
    if (inflateInit2(&stream, kRawDeflate) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    std::string buffer(kInflateBuffer, '\0');
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = buffer.size() - stream.avail_out;
        // More than the directory promised: a broken entry (or a bomb), no need to go on.
        if (total + produced > entry.size) break;
        hand(std::string_view(buffer.data(), produced));
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END && total == entry.size && crc == entry.crc;
}

std::optional<std::string> Reader::extract(const ReadEntry& entry, std::size_t limit) const {
    if (entry.size > limit) return std::nullopt;
    std::string out;
    out.reserve(std::size_t(entry.size));
    if (!stream(entry, [&](std::string_view piece) { out += piece; })) return std::nullopt;
    return out;
}

}  // namespace qv::devserver::zip
