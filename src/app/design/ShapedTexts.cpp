#include "app/design/ShapedTexts.h"

#include <hb.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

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
};

hb_user_data_key_t fontMemoKey;
std::mutex memoMutex;  // guards every font's memo
std::atomic<bool> keeping{false};
std::atomic<int> shapedCount{0};
std::atomic<int> givenCount{0};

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
    append(key, properties.language);  // languages are interned: one pointer each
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
    {
        std::lock_guard lock(memoMutex);
        FontMemo* memo = memoOf(font);
        if (!memo) return harfbuzzShape()(font, buffer, features, featureCount, shapers);
        if (auto found = memo->kept.find(key); found != memo->kept.end() && giveKept(found->second, buffer)) {
            ++givenCount;
            return true;
        }
    }
    ++shapedCount;
    if (!harfbuzzShape()(font, buffer, features, featureCount, shapers)) return false;
    if (hb_buffer_get_content_type(buffer) != HB_BUFFER_CONTENT_TYPE_GLYPHS || hb_buffer_get_length(buffer) == 0)
        return true;
    Shaped shaped = shapedIn(buffer);
    std::lock_guard lock(memoMutex);
    if (FontMemo* memo = memoOf(font)) {
        if (memo->kept.size() >= kKeptPerFont) memo->kept.clear();
        memo->kept.insert_or_assign(std::move(key), std::move(shaped));
    }
    return true;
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
