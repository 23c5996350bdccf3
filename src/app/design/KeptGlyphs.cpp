#include "app/design/KeptGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <QThread>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "app/design/FreeTypeLists.h"
#include "app/design/KeptBytes.h"
#include "app/design/KeptHash.h"
#include "app/design/LibraryFunction.h"

namespace qv::design::keptglyphs {
namespace {
constexpr std::string_view kMagic = "QVKG";
constexpr std::uint32_t kVersion = 1;
// Far more than a first frame renders; a longer list is not one written here.
constexpr std::uint32_t kMostGlyphs = 4096;
constexpr std::uint32_t kLargestSide = 1024;
constexpr std::uint32_t kLongestFingerprint = 4096;

using Render = FT_Error (*)(FT_GlyphSlot, FT_Render_Mode);

// FreeType's own function, behind the one this program defines below.
Render freetypeRender() {
    static const auto function = libraryFunction<Render>("FT_Render_Glyph");
    return function;
}

struct OutlineHash {
    std::size_t operator()(const Outline& outline) const { return std::size_t(outline.hash[0]); }
};

// The kept glyphs' pixels point into the list read (`file`).
struct Start : FreeTypeListStart {
    std::unordered_map<Outline, Glyph, OutlineHash> kept;
    std::deque<std::string> renderedPixels;  // this start's own, which its glyphs point into
    std::vector<Glyph> rendered;             // this start's, for the next
    std::unordered_set<Outline, OutlineHash> renderedOutlines;
    bool renderedAfresh = false;
};

Start& start() {
    static Start made;
    return made;
}

std::string cacheKey(std::string_view program) { return "glyphs.kept." + std::string(program); }

// A picture is only given for an outline whose 128 bits, point and contour
// counts all agree.
Outline outlineOf(const FT_Outline& outline, FT_Render_Mode mode) {
    KeptHash hasher;
    const auto points = static_cast<std::size_t>(outline.n_points);
    const auto contours = static_cast<std::size_t>(outline.n_contours);
    hasher.add(outline.points, points * sizeof(FT_Vector));
    hasher.add(outline.tags, points);
    hasher.add(outline.contours, contours * sizeof(outline.contours[0]));
    hasher.add(&outline.flags, sizeof outline.flags);
    return {hasher.result(), std::uint32_t(points), std::uint32_t(contours), std::uint32_t(mode)};
}

// A grey picture a list holds: written only when the next start reads it.
bool keepableSize(std::uint32_t width, std::uint32_t rows, std::int32_t pitch) {
    return width <= kLargestSide && rows <= kLargestSide && pitch >= 0 && std::uint32_t(pitch) >= width &&
           std::uint32_t(pitch) <= kLargestSide;
}

bool keepable(FT_GlyphSlot slot, FT_Render_Mode mode) {
    return slot && slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0 &&
           (mode == FT_RENDER_MODE_NORMAL || mode == FT_RENDER_MODE_LIGHT);
}

// The picture FreeType would have rendered, laid in the slot as it lays its
// own. The pixels stay the list's: FreeType frees only what it allocated,
// and Qt copies them out before it loads the next glyph.
void give(FT_GlyphSlot slot, const Glyph& glyph) {
    FT_Bitmap& bitmap = slot->bitmap;
    bitmap.rows = glyph.rows;
    bitmap.width = glyph.width;
    bitmap.pitch = glyph.pitch;
    // FreeType's renderer writes into its own buffer only; Qt reads this one.
    bitmap.buffer = reinterpret_cast<unsigned char*>(const_cast<char*>(glyph.pixels.data()));
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    bitmap.palette_mode = 0;
    bitmap.palette = nullptr;
    slot->bitmap_left = glyph.left;
    slot->bitmap_top = glyph.top;
    slot->format = FT_GLYPH_FORMAT_BITMAP;
}

std::optional<Glyph> renderedIn(Start& s, FT_GlyphSlot slot, const Outline& outline) {
    const FT_Bitmap& bitmap = slot->bitmap;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.num_grays != 256)
        return std::nullopt;
    if (!keepableSize(bitmap.width, bitmap.rows, bitmap.pitch) || (bitmap.rows > 0 && !bitmap.buffer))
        return std::nullopt;
    const std::string& pixels = s.renderedPixels.emplace_back(reinterpret_cast<const char*>(bitmap.buffer),
                                                              std::size_t(bitmap.rows) * bitmap.pitch);
    return Glyph{outline, slot->bitmap_left, slot->bitmap_top, bitmap.width, bitmap.rows, bitmap.pitch, pixels};
}

void note(Start& s, const Glyph& glyph) {
    if (s.rendered.size() >= kMostGlyphs || !s.renderedOutlines.insert(glyph.outline).second) return;
    s.rendered.push_back(glyph);
}

FT_Error render(FT_GlyphSlot slot, FT_Render_Mode mode) {
    auto& s = start();
    if (!s.active || QThread::currentThread() != s.thread || !keepable(slot, mode)) return freetypeRender()(slot, mode);
    checkVersion(s, slot->library);
    const Outline outline = outlineOf(slot->outline, mode);
    if (auto found = s.kept.find(outline); found != s.kept.end()) {
        give(slot, found->second);
        note(s, found->second);
        ++s.given;
        return FT_Err_Ok;
    }
    const FT_Error error = freetypeRender()(slot, mode);
    if (error == FT_Err_Ok)
        if (auto glyph = renderedIn(s, slot, outline)) {
            s.renderedAfresh = true;
            note(s, *glyph);
        }
    return error;
}
}  // namespace

std::string encode(std::string_view fingerprint, const List& list) {
    keptbytes::Writer out;
    out.raw(kMagic);
    out.u32(kVersion);
    out.text(fingerprint);
    for (const int part : list.freetype) out.i32(part);
    out.u32(std::uint32_t(list.glyphs.size()));
    for (const auto& glyph : list.glyphs) {
        const Outline& o = glyph.outline;
        out.u64(o.hash[0]);
        out.u64(o.hash[1]);
        out.u32(o.points);
        out.u32(o.contours);
        out.u32(o.renderMode);
        out.i32(glyph.left);
        out.i32(glyph.top);
        out.u32(glyph.width);
        out.u32(glyph.rows);
        out.i32(glyph.pitch);
        out.raw(glyph.pixels);
    }
    return out.take();
}

std::optional<List> decode(std::string_view bytes, std::string_view fingerprint) {
    keptbytes::Reader in(bytes, kLongestFingerprint);
    List list;
    if (in.raw(kMagic.size()) != kMagic || in.u32() != kVersion) return std::nullopt;
    if (fingerprint.empty() || in.text() != fingerprint) return std::nullopt;
    for (int& part : list.freetype) part = in.i32();
    const std::uint32_t count = in.count(kMostGlyphs);
    list.glyphs.reserve(count);
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        Glyph glyph;
        Outline& o = glyph.outline;
        o.hash = {in.u64(), in.u64()};
        o.points = in.u32();
        o.contours = in.u32();
        o.renderMode = in.u32();
        glyph.left = in.i32();
        glyph.top = in.i32();
        glyph.width = in.u32();
        glyph.rows = in.u32();
        glyph.pitch = in.i32();
        if (!in.ok() || !keepableSize(glyph.width, glyph.rows, glyph.pitch)) return std::nullopt;
        glyph.pixels = in.raw(std::size_t(glyph.rows) * std::size_t(glyph.pitch));
        list.glyphs.push_back(glyph);
    }
    if (!in.atEnd()) return std::nullopt;
    return list;
}

void keepForNextStart(std::string_view program) {
    beginFreeTypeList<Start>(
        start(), cacheKey(program),
        [](Start& s, const std::string& fingerprint) {
            if (const auto list = decode(s.file.bytes(), fingerprint)) {
                s.freetype = list->freetype;
                s.kept.reserve(list->glyphs.size());
                for (const auto& glyph : list->glyphs) s.kept.emplace(glyph.outline, glyph);
            }
        },
        [](Start& ended, const std::string& fingerprint) -> std::optional<std::string> {
            // Every glyph the frame rendered came from the list: it stays as it is.
            if (!ended.renderedAfresh) return std::nullopt;
            return encode(fingerprint, {ended.freetype, std::move(ended.rendered)});
        });
}

bool fromList(const void* pixels) {
    const std::string_view bytes = start().file.bytes();
    const auto* at = static_cast<const char*>(pixels);
    return at && !bytes.empty() && std::less_equal<>()(bytes.data(), at) &&
           std::less<>()(at, bytes.data() + bytes.size());
}

int givenForTesting() { return start().given; }

}  // namespace qv::design::keptglyphs

// Qt renders its glyphs through this name; the program's definition comes
// before the library's.
extern "C" FT_Error FT_Render_Glyph(FT_GlyphSlot slot, FT_Render_Mode render_mode) {
    return qv::design::keptglyphs::render(slot, render_mode);
}
