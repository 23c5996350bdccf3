#include "app/design/ShapedTexts.h"

#include <hb.h>

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/design/KeptBytes.h"
#include "app/design/KeptHash.h"
#include "app/design/LibraryFunction.h"

// Qt's flag for a font whose advances are its design metrics, read by its
// HarfBuzz callbacks while a text is shaped.
unsigned int hb_qt_font_get_use_design_metrics(hb_font_t* font);

namespace qv::design::shapedtexts {
namespace {

using Shape = hb_bool_t (*)(hb_font_t*, hb_buffer_t*, const hb_feature_t*, unsigned int, const char* const*);
using AddUtf16 = void (*)(hb_buffer_t*, const uint16_t*, int, unsigned int, int);

// HarfBuzz's own functions, behind the ones this program defines below.
Shape harfbuzzShape() {
    static const auto function = libraryFunction<Shape>("hb_shape_full");
    return function;
}
AddUtf16 harfbuzzAddUtf16() {
    static const auto function = libraryFunction<AddUtf16>("hb_buffer_add_utf16");
    return function;
}

struct Shaped {
    std::vector<hb_glyph_info_t> infos;
    std::vector<hb_glyph_position_t> positions;
};

// What one font has shaped, kept with the font and gone with it.
struct FontMemo {
    std::unordered_map<std::string, Shaped> kept;
    // The font's name in the list kept for the next start, once worked out;
    // empty for a face with no "head" table, whose shapings are not kept.
    std::optional<std::string> identity;
};

constexpr std::string_view kMagic = "QVKS";
constexpr std::uint32_t kVersion = 1;
// Far more than a first frame shapes; a longer list is not one written here.
constexpr std::uint32_t kMostListed = 4096;
constexpr std::uint32_t kMostGlyphs = 4096;
constexpr std::uint32_t kLongestText = 1 << 16;
// The letters whose advances tell the fonts of one face and scale apart.
constexpr char16_t kProbeLetters[] = u"Hom";

// What the last start's window shaped before its first frame, and what this
// one's shapes, named by font and key; under the memo's mutex.
struct Noting {
    std::unordered_map<std::string, Shaped> last;
    std::vector<std::pair<std::string, Shaped>> noted;  // in the order shaped
    std::unordered_set<std::string> notedNames;
    bool afresh = false;
    int givenFromLast = 0;
};

hb_user_data_key_t fontMemoKey;
std::mutex memoMutex;  // guards every font's memo
std::atomic<bool> keeping{false};
std::atomic<int> shapedCount{0};
std::atomic<int> givenCount{0};
std::atomic<bool> notingOn{false};
std::atomic<std::thread::id> notingWindow;
Noting noting;

// The buffer this thread last filled, when it was filled in one piece with
// no text around it: HarfBuzz reads that context as it shapes, and a buffer
// does not tell it.
thread_local const hb_buffer_t* addedWhole = nullptr;
thread_local unsigned int addedLength = 0;

FontMemo* memoOf(hb_font_t* font) {
    if (auto* memo = static_cast<FontMemo*>(hb_font_get_user_data(font, &fontMemoKey))) return memo;
    auto* memo = new FontMemo;
    const auto destroy = [](void* data) {
        std::lock_guard lock(memoMutex);
        delete static_cast<FontMemo*>(data);
    };
    if (!hb_font_set_user_data(font, &fontMemoKey, memo, destroy, false)) {
        delete memo;
        return nullptr;
    }
    return memo;
}

template <typename T>
void append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything HarfBuzz's answer depends on but the font's face and Qt's
// callbacks, which stay with the font.
std::string keyFor(hb_font_t* font, hb_buffer_t* buffer, const hb_feature_t* features, unsigned int featureCount,
                   const char* const* shapers) {
    unsigned int length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    std::string key;
    key.reserve(96 + length * 8);
    append(key, hb_qt_font_get_use_design_metrics(font));
    int xScale = 0, yScale = 0;
    hb_font_get_scale(font, &xScale, &yScale);
    unsigned int xPpem = 0, yPpem = 0;
    hb_font_get_ppem(font, &xPpem, &yPpem);
    append(key, xScale);
    append(key, yScale);
    append(key, xPpem);
    append(key, yPpem);
    append(key, hb_font_get_ptem(font));
    append(key, hb_font_get_synthetic_slant(font));
    unsigned int coordCount = 0;
    const int* coords = hb_font_get_var_coords_normalized(font, &coordCount);
    append(key, coordCount);
    key.append(reinterpret_cast<const char*>(coords), coordCount * sizeof(int));

    hb_segment_properties_t properties;
    hb_buffer_get_segment_properties(buffer, &properties);
    append(key, properties.direction);
    append(key, properties.script);
    // By name: a language is one pointer in a process, another in the next.
    if (const char* language = hb_language_to_string(properties.language)) key.append(language);
    key.push_back('\0');
    append(key, hb_buffer_get_flags(buffer));
    append(key, hb_buffer_get_cluster_level(buffer));
    append(key, hb_buffer_get_invisible_glyph(buffer));
    append(key, hb_buffer_get_replacement_codepoint(buffer));
    append(key, hb_buffer_get_not_found_glyph(buffer));

    append(key, featureCount);
    for (unsigned int i = 0; i < featureCount; ++i) {
        append(key, features[i].tag);
        append(key, features[i].value);
        append(key, features[i].start);
        append(key, features[i].end);
    }
    for (auto shaper = shapers; shaper && *shaper; ++shaper) key.append(*shaper).push_back('\0');
    key.push_back('\1');

    append(key, length);
    for (unsigned int i = 0; i < length; ++i) {
        append(key, infos[i].codepoint);
        append(key, infos[i].cluster);
    }
    return key;
}

// The font's name in the list for the next start: its face's bytes, and
// what it makes of them (its scale is in each key).
std::string identityOf(hb_font_t* font) {
    hb_face_t* face = hb_font_get_face(font);
    hb_blob_t* head = hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd'));
    unsigned int length = 0;
    const char* bytes = hb_blob_get_data(head, &length);
    std::string identity;
    if (bytes && length > 0) {
        KeptHash hash;
        hash.add(bytes, length);
        append(identity, hash.result());
        append(identity, hb_face_get_upem(face));
        append(identity, hb_face_get_glyph_count(face));
        for (const char16_t letter : std::u16string_view(kProbeLetters)) {
            hb_codepoint_t glyph = 0;
            hb_font_get_nominal_glyph(font, letter, &glyph);
            append(identity, glyph);
            append(identity, hb_font_get_glyph_h_advance(font, glyph));
        }
    }
    hb_blob_destroy(head);
    return identity;
}

// Worked out once per font, outside the mutex: it asks Qt's callbacks.
std::string knownIdentityOf(hb_font_t* font) {
    {
        std::lock_guard lock(memoMutex);
        FontMemo* memo = memoOf(font);
        if (!memo) return {};
        if (memo->identity) return *memo->identity;
    }
    std::string identity = identityOf(font);
    std::lock_guard lock(memoMutex);
    if (FontMemo* memo = memoOf(font)) memo->identity = identity;
    return identity;
}

// Called under the memo's mutex.
void note(std::string name, const Shaped& shaped) {
    if (noting.noted.size() >= kMostListed || !noting.notedNames.insert(name).second) return;
    noting.noted.emplace_back(std::move(name), shaped);
}

bool giveKept(const Shaped& shaped, hb_buffer_t* buffer) {
    if (!hb_buffer_set_length(buffer, static_cast<unsigned int>(shaped.infos.size()))) return false;
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_GLYPHS);
    std::copy(shaped.infos.begin(), shaped.infos.end(), hb_buffer_get_glyph_infos(buffer, nullptr));
    std::copy(shaped.positions.begin(), shaped.positions.end(), hb_buffer_get_glyph_positions(buffer, nullptr));
    return true;
}

Shaped shapedIn(hb_buffer_t* buffer) {
    unsigned int length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    return {{infos, infos + length}, {positions, positions + length}};
}

hb_bool_t shape(hb_font_t* font, hb_buffer_t* buffer, const hb_feature_t* features, unsigned int featureCount,
                const char* const* shapers) {
    const bool keepable = keeping && font && buffer && buffer == addedWhole &&
                          hb_buffer_get_content_type(buffer) == HB_BUFFER_CONTENT_TYPE_UNICODE &&
                          hb_buffer_get_length(buffer) == addedLength && addedLength > 0;
    addedWhole = nullptr;
    if (!keepable) return harfbuzzShape()(font, buffer, features, featureCount, shapers);

    std::string key = keyFor(font, buffer, features, featureCount, shapers);
    // The name of the shaping in the lists of starts, for the window's own
    // until its first frame; empty for any other.
    std::string name;
    if (notingOn && std::this_thread::get_id() == notingWindow.load())
        if (std::string identity = knownIdentityOf(font); !identity.empty()) name = identity + key;
    {
        std::lock_guard lock(memoMutex);
        FontMemo* memo = memoOf(font);
        if (!memo) return harfbuzzShape()(font, buffer, features, featureCount, shapers);
        if (auto found = memo->kept.find(key); found != memo->kept.end() && giveKept(found->second, buffer)) {
            ++givenCount;
            return true;
        }
        if (!name.empty())
            if (auto found = noting.last.find(name); found != noting.last.end() && giveKept(found->second, buffer)) {
                ++givenCount;
                ++noting.givenFromLast;
                note(std::move(name), found->second);
                if (memo->kept.size() >= kKeptPerFont) memo->kept.clear();
                memo->kept.insert_or_assign(std::move(key), found->second);
                return true;
            }
    }
    ++shapedCount;
    if (!harfbuzzShape()(font, buffer, features, featureCount, shapers)) return false;
    if (hb_buffer_get_content_type(buffer) != HB_BUFFER_CONTENT_TYPE_GLYPHS || hb_buffer_get_length(buffer) == 0)
        return true;
    Shaped shaped = shapedIn(buffer);
    std::lock_guard lock(memoMutex);
    if (!name.empty() && notingOn) {
        note(std::move(name), shaped);
        noting.afresh = true;
    }
    if (FontMemo* memo = memoOf(font)) {
        if (memo->kept.size() >= kKeptPerFont) memo->kept.clear();
        memo->kept.insert_or_assign(std::move(key), std::move(shaped));
    }
    return true;
}

std::string encode(std::string_view fingerprint, const std::vector<std::pair<std::string, Shaped>>& listed) {
    keptbytes::Writer out;
    out.raw(kMagic);
    out.u32(kVersion);
    out.text(fingerprint);
    out.text(qVersion());
    out.text(hb_version_string());
    out.u32(std::uint32_t(listed.size()));
    for (const auto& [name, shaped] : listed) {
        out.text(name);
        out.u32(std::uint32_t(shaped.infos.size()));
        out.raw({reinterpret_cast<const char*>(shaped.infos.data()), shaped.infos.size() * sizeof(hb_glyph_info_t)});
        out.raw({reinterpret_cast<const char*>(shaped.positions.data()),
                 shaped.positions.size() * sizeof(hb_glyph_position_t)});
    }
    return out.take();
}

template <typename T>
std::vector<T> arrayOf(std::string_view bytes) {
    std::vector<T> values(bytes.size() / sizeof(T));
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
    return values;
}

std::optional<std::unordered_map<std::string, Shaped>> decode(std::string_view bytes, std::string_view fingerprint) {
    keptbytes::Reader in(bytes, kLongestText);
    if (in.raw(kMagic.size()) != kMagic || in.u32() != kVersion) return std::nullopt;
    if (fingerprint.empty() || in.text() != fingerprint || in.text() != qVersion() || in.text() != hb_version_string())
        return std::nullopt;
    std::unordered_map<std::string, Shaped> listed;
    const std::uint32_t count = in.count(kMostListed);
    listed.reserve(count);
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        std::string name = in.text();
        const std::uint32_t glyphs = in.count(kMostGlyphs);
        Shaped shaped{arrayOf<hb_glyph_info_t>(in.raw(glyphs * sizeof(hb_glyph_info_t))),
                      arrayOf<hb_glyph_position_t>(in.raw(glyphs * sizeof(hb_glyph_position_t)))};
        if (!in.ok() || shaped.infos.size() != glyphs || glyphs == 0) return std::nullopt;
        listed.insert_or_assign(std::move(name), std::move(shaped));
    }
    if (!in.atEnd()) return std::nullopt;
    return listed;
}

void addUtf16(hb_buffer_t* buffer, const uint16_t* text, int textLength, unsigned int itemOffset, int itemLength) {
    const unsigned int before = buffer ? hb_buffer_get_length(buffer) : 0;
    harfbuzzAddUtf16()(buffer, text, textLength, itemOffset, itemLength);
    if (textLength < 0 && text) {
        textLength = 0;
        while (text[textLength]) ++textLength;
    }
    if (itemLength < 0) itemLength = textLength - static_cast<int>(itemOffset);
    const bool whole = before == 0 && itemOffset == 0 && itemLength == textLength;
    addedWhole = whole ? buffer : nullptr;
    addedLength = whole && buffer ? hb_buffer_get_length(buffer) : 0;
}

}  // namespace

Counts countsForTesting() { return {shapedCount.load(), givenCount.load()}; }

void noteForNextStart(std::thread::id window) {
    std::lock_guard lock(memoMutex);
    noting = Noting{};
    notingWindow = window;
    notingOn = true;
}

void giveFromLastStart(std::string_view bytes, std::string_view fingerprint) {
    auto listed = decode(bytes, fingerprint);
    if (!listed) return;
    std::lock_guard lock(memoMutex);
    if (notingOn) noting.last = std::move(*listed);
}

std::optional<std::string> endNoting(std::string_view fingerprint) {
    std::unique_lock lock(memoMutex);
    if (!notingOn) return std::nullopt;
    notingOn = false;
    notingWindow = std::thread::id();
    Noting ended = std::exchange(noting, Noting{});
    noting.givenFromLast = ended.givenFromLast;
    lock.unlock();
    if (!ended.afresh || fingerprint.empty()) return std::nullopt;
    return encode(fingerprint, ended.noted);
}

int givenFromLastStartForTesting() {
    std::lock_guard lock(memoMutex);
    return noting.givenFromLast;
}

void setKeeping(bool on) { keeping = on; }

}  // namespace qv::design::shapedtexts

// Qt shapes through these names; the definitions of the program come before
// the library's.
extern "C" hb_bool_t hb_shape_full(hb_font_t* font, hb_buffer_t* buffer, const hb_feature_t* features,
                                   unsigned int num_features, const char* const* shaper_list) {
    return qv::design::shapedtexts::shape(font, buffer, features, num_features, shaper_list);
}

extern "C" void hb_buffer_add_utf16(hb_buffer_t* buffer, const uint16_t* text, int text_length,
                                    unsigned int item_offset, int item_length) {
    qv::design::shapedtexts::addUtf16(buffer, text, text_length, item_offset, item_length);
}
