#include "app/design/FontAnswers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "app/design/KeptBytes.h"

namespace qv::design::fontanswers {
namespace {

constexpr std::string_view kMagic = "QVFA";
constexpr std::uint32_t kVersion = 1;
// Far beyond what a first frame asks or a pattern holds: a longer list is
// not one written here.
constexpr std::uint32_t kMostEntries = 512;
constexpr std::uint32_t kMostObjects = 256;
constexpr std::uint32_t kMostValues = 4096;
constexpr std::uint32_t kMostPages = 0x110000 / 256;  // every code point
constexpr std::uint32_t kLongestText = 1 << 20;

using keptbytes::Reader;
using keptbytes::Writer;

// ---- the fingerprint

std::string statLine(const char* kind, const char* path) {
    std::string line = std::string(kind) + ' ' + path;
    struct stat file {};
    if (stat(path, &file) != 0) return line + " absent\n";
    return line + ' ' + std::to_string(file.st_size) + ' ' + std::to_string(file.st_mtim.tv_sec) + '.' +
           std::to_string(file.st_mtim.tv_nsec) + ' ' + std::to_string(file.st_ino) + ' ' +
           std::to_string(file.st_dev) + '\n';
}

void addList(std::string& out, const char* kind, FcStrList* list, bool stated) {
    if (!list) return;
    while (const FcChar8* item = FcStrListNext(list)) {
        const auto* path = reinterpret_cast<const char*>(item);
        out += stated ? statLine(kind, path) : std::string(kind) + ' ' + path + '\n';
    }
    FcStrListDone(list);
}

// ---- values

void writeCharSet(Writer& out, const FcCharSet* set) {
    std::vector<std::pair<FcChar32, std::array<FcChar32, FC_CHARSET_MAP_SIZE>>> pages;
    std::array<FcChar32, FC_CHARSET_MAP_SIZE> map{};
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(set, map.data(), &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(set, map.data(), &next))
        pages.emplace_back(base, map);
    out.u32(static_cast<std::uint32_t>(pages.size()));
    for (const auto& [base, bits] : pages) {
        out.u32(base);
        for (const FcChar32 word : bits) out.u32(word);
    }
}

void writeLangSet(Writer& out, const FcLangSet* set) {
    std::vector<std::string> langs;
    if (FcStrSet* all = FcLangSetGetLangs(set)) {
        if (FcStrList* list = FcStrListCreate(all)) {
            while (const FcChar8* lang = FcStrListNext(list)) langs.emplace_back(reinterpret_cast<const char*>(lang));
            FcStrListDone(list);
        }
        FcStrSetDestroy(all);
    }
    std::sort(langs.begin(), langs.end());
    out.u32(static_cast<std::uint32_t>(langs.size()));
    for (const auto& lang : langs) out.text(lang);
}

bool writeValue(Writer& out, const FcValue& value, FcValueBinding binding) {
    out.u8(binding == FcValueBindingWeak ? 0 : 1);
    out.u8(static_cast<std::uint8_t>(value.type));
    switch (value.type) {
        case FcTypeVoid:
            return true;
        case FcTypeInteger:
            out.i32(value.u.i);
            return true;
        case FcTypeDouble:
            out.f64(value.u.d);
            return true;
        case FcTypeString:
            out.text(reinterpret_cast<const char*>(value.u.s));
            return true;
        case FcTypeBool:
            out.i32(value.u.b);
            return true;
        case FcTypeMatrix:
            for (const double part : {value.u.m->xx, value.u.m->xy, value.u.m->yx, value.u.m->yy}) out.f64(part);
            return true;
        case FcTypeCharSet:
            writeCharSet(out, value.u.c);
            return true;
        case FcTypeLangSet:
            writeLangSet(out, value.u.l);
            return true;
        case FcTypeRange: {
            double begin = 0;
            double end = 0;
            FcRangeGetDouble(value.u.r, &begin, &end);
            out.f64(begin);
            out.f64(end);
            return true;
        }
        default:
            return false;  // a FreeType face, or a kind this code does not know
    }
}

bool writePattern(Writer& out, const FcPattern* pattern) {
    Writer part;
    std::uint32_t objects = 0;
    FcPatternIter it;
    FcPatternIterStart(pattern, &it);
    if (FcPatternIterIsValid(pattern, &it)) {
        do {
            const int count = FcPatternIterValueCount(pattern, &it);
            part.text(FcPatternIterGetObject(pattern, &it));
            part.u32(static_cast<std::uint32_t>(count));
            for (int i = 0; i < count; ++i) {
                FcValue value;
                FcValueBinding binding;
                if (FcPatternIterGetValue(pattern, &it, i, &value, &binding) != FcResultMatch) return false;
                if (!writeValue(part, value, binding)) return false;
            }
            ++objects;
        } while (FcPatternIterNext(pattern, &it));
    }
    out.u32(objects);
    out.raw(part.take());
    return true;
}

// The character sets of one list, made once each: the answers for the sizes
// of one face share theirs.
using CharSets = std::map<std::string, FcCharSet*, std::less<>>;

FcCharSet* readCharSet(Reader& in, CharSets& made) {
    const std::uint32_t pages = in.count(kMostPages);
    const std::string_view bytes = in.raw(std::size_t(pages) * 4 * (1 + FC_CHARSET_MAP_SIZE));
    if (!in.ok()) return nullptr;
    if (const auto found = made.find(bytes); found != made.end()) return found->second;
    FcCharSet* set = FcCharSetCreate();
    Reader page(bytes);
    for (std::uint32_t p = 0; p < pages; ++p) {
        const FcChar32 base = page.u32();
        if (base % 256 != 0 || base >= 0x110000) {
            in.fail();
            break;
        }
        for (FcChar32 word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
            const FcChar32 bits = page.u32();
            for (FcChar32 bit = 0; bit < 32; ++bit)
                if (bits & (1u << bit)) FcCharSetAddChar(set, base + word * 32 + bit);
        }
    }
    made.emplace(std::string(bytes), set);
    return set;
}

// A value read, with what it points to, until it is added to its pattern.
struct ReadValue {
    FcValue value{};
    bool weak = false;
    std::string text;
    FcMatrix matrix{};
    std::unique_ptr<FcLangSet, decltype(&FcLangSetDestroy)> langs{nullptr, FcLangSetDestroy};
    std::unique_ptr<FcRange, decltype(&FcRangeDestroy)> range{nullptr, FcRangeDestroy};

    // The value pointing at what it holds now (a vector may have moved it).
    FcValue resolved() const {
        FcValue out = value;
        if (out.type == FcTypeString) out.u.s = reinterpret_cast<const FcChar8*>(text.c_str());
        if (out.type == FcTypeMatrix) out.u.m = &matrix;
        return out;
    }
};

bool readValue(Reader& in, ReadValue& read, CharSets& charSets) {
    read.weak = in.u8() == 0;
    FcValue& value = read.value;
    value.type = static_cast<FcType>(in.u8());
    switch (value.type) {
        case FcTypeVoid:
            break;
        case FcTypeInteger:
            value.u.i = in.i32();
            break;
        case FcTypeDouble:
            value.u.d = in.f64();
            break;
        case FcTypeString:
            read.text = in.text();
            break;
        case FcTypeBool:
            value.u.b = in.i32();
            break;
        case FcTypeMatrix:
            read.matrix = {in.f64(), in.f64(), in.f64(), in.f64()};
            break;
        case FcTypeCharSet:
            value.u.c = readCharSet(in, charSets);
            break;
        case FcTypeLangSet: {
            read.langs.reset(FcLangSetCreate());
            const std::uint32_t count = in.count(kMostValues);
            for (std::uint32_t i = 0; i < count && in.ok(); ++i)
                FcLangSetAdd(read.langs.get(), reinterpret_cast<const FcChar8*>(in.text().c_str()));
            value.u.l = read.langs.get();
            break;
        }
        case FcTypeRange: {
            const double begin = in.f64();
            read.range.reset(FcRangeCreateDouble(begin, in.f64()));
            value.u.r = read.range.get();
            break;
        }
        default:
            in.fail();
    }
    return in.ok();
}

Pattern readPattern(Reader& in, CharSets& charSets) {
    Pattern pattern(FcPatternCreate());
    const std::uint32_t objects = in.count(kMostObjects);
    std::vector<ReadValue> values;
    for (std::uint32_t o = 0; o < objects && in.ok(); ++o) {
        const std::string object = in.text();
        values.clear();
        values.resize(in.count(kMostValues));
        for (auto& value : values)
            if (!in.ok() || !readValue(in, value, charSets)) break;
        // Put in front from the last back: appending walks the object's whole
        // list each time, and substitution leaves lists of dozens. The
        // pattern keeps copies of what is added to it.
        for (auto value = values.rbegin(); value != values.rend() && in.ok(); ++value) {
            const FcValue resolved = value->resolved();
            const bool added = value->weak ? FcPatternAddWeak(pattern.get(), object.c_str(), resolved, FcFalse)
                                           : FcPatternAdd(pattern.get(), object.c_str(), resolved, FcFalse);
            if (!added) in.fail();
        }
    }
    return in.ok() ? std::move(pattern) : nullptr;
}

// An answer's bytes, or nothing when one of its patterns cannot be kept.
std::optional<std::string> answerBytes(const Answer& answer) {
    Writer out;
    if (!answer.substituted || !answer.defaulted || !writePattern(out, answer.substituted.get()) ||
        !writePattern(out, answer.defaulted.get()))
        return std::nullopt;
    out.u8(answer.match ? 1 : 0);
    if (answer.match && !writePattern(out, answer.match.get())) return std::nullopt;
    out.i32(answer.result);
    return out.take();
}

// One entry's bytes, or nothing when its pattern cannot be kept; an answer
// that cannot be is left out.
std::optional<std::string> entryBytes(const Entry& entry) {
    Writer out;
    if (!entry.asked || !writePattern(out, entry.asked.get())) return std::nullopt;
    const auto answer = entry.answer ? answerBytes(*entry.answer) : std::nullopt;
    out.u8(answer ? 1 : 0);
    if (answer) out.raw(*answer);
    return out.take();
}

}  // namespace

std::string fingerprint(FcConfig* config, std::string_view programFile) {
    std::string out = "fontconfig " + std::to_string(FcGetVersion()) + '\n';
    out += "program " + std::string(programFile) + '\n';
    // Fontconfig names the program after the file it runs from.
    std::array<char, 4096> exe{};
    const ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    out += "exe " + std::string(exe.data(), length > 0 ? std::size_t(length) : 0) + '\n';
    if (const FcChar8* root = FcConfigGetSysRoot(config))
        out += "root " + std::string(reinterpret_cast<const char*>(root)) + '\n';
    if (FcStrSet* langs = FcGetDefaultLangs()) {
        addList(out, "lang", FcStrListCreate(langs), false);
        FcStrSetDestroy(langs);
    }
    addList(out, "conf", FcConfigGetConfigFiles(config), true);
    addList(out, "dir", FcConfigGetFontDirs(config), true);
    return out;
}

std::string encode(const std::vector<Entry>& entries, std::string_view fingerprint) {
    std::vector<std::string> kept;
    for (const auto& entry : entries)
        if (auto bytes = entryBytes(entry)) kept.push_back(std::move(*bytes));
    Writer out;
    out.raw(kMagic);
    out.u32(kVersion);
    out.text(fingerprint);
    out.u32(static_cast<std::uint32_t>(kept.size()));
    for (const auto& bytes : kept) out.raw(bytes);
    return out.take();
}

std::optional<std::vector<Entry>> decode(std::string_view bytes, std::string_view current) {
    Reader in(bytes, kLongestText);
    if (in.raw(kMagic.size()) != kMagic || in.u32() != kVersion) return std::nullopt;
    const bool sameFingerprint = in.text() == current;
    const std::uint32_t count = in.count(kMostEntries);
    CharSets charSets;
    std::vector<Entry> entries;
    for (std::uint32_t e = 0; e < count && in.ok(); ++e) {
        Entry entry{readPattern(in, charSets), std::nullopt};
        if (in.u8() == 1) {
            Answer answer;
            answer.substituted = readPattern(in, charSets);
            answer.defaulted = readPattern(in, charSets);
            if (in.u8() == 1) answer.match = readPattern(in, charSets);
            const std::int32_t result = in.i32();
            if (result < FcResultMatch || result > FcResultOutOfMemory) in.fail();
            answer.result = static_cast<FcResult>(result);
            if (sameFingerprint) entry.answer = std::move(answer);
        }
        entries.push_back(std::move(entry));
    }
    for (auto& made : charSets) FcCharSetDestroy(made.second);
    if (!in.atEnd()) return std::nullopt;
    return entries;
}

}  // namespace qv::design::fontanswers
