#include "app/design/KeptOutlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <QThread>
#include <bit>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "app/design/FreeTypeLists.h"
#include "app/design/KeptBytes.h"
#include "app/design/KeptGlyphs.h"
#include "app/design/KeptHash.h"
#include "app/design/LibraryFunction.h"

namespace qv::design::keptoutlines {
namespace {
constexpr std::string_view kMagic = "QVKO";
constexpr std::uint32_t kVersion = 1;
// Far more than a first frame loads; a longer list is not one written here.
constexpr std::uint32_t kMostGlyphs = 4096;
// FreeType counts a glyph's points and contours in shorts.
constexpr std::uint32_t kMostPoints = 32767;
constexpr std::uint32_t kLongestText = 4096;

// A glyph in the file: this head, then its points (x and y, eight bytes
// each), a tag a point, and its contours' ends (two bytes each). The list
// is mapped and read in place, on the machine that wrote it.
struct Head {
    std::uint64_t key[2];
    std::int64_t metrics[8];
    std::int64_t linearHoriAdvance, linearVertAdvance, advanceX, advanceY, lsbDelta, rsbDelta;
    std::int32_t outlineFlags;
    std::uint32_t points;
    std::uint32_t contours;
    std::uint32_t reserved;
};
static_assert(sizeof(Head) == 144 && std::endian::native == std::endian::little);
static_assert(sizeof(FT_Vector) == 16 && sizeof(short) == 2);

// A glyph as the mapped list holds it.
struct View {
    Head head;
    const char* points;
    const char* tags;
    const char* contours;
    std::string_view record;  // its bytes, written again as they are
};

using Load = FT_Error (*)(FT_Face, FT_UInt, FT_Int32);

// FreeType's own function, behind the one this program defines below.
Load freetypeLoad() {
    static const auto function = libraryFunction<Load>("FT_Load_Glyph");
    return function;
}

struct KeyHash {
    std::size_t operator()(const std::array<std::uint64_t, 2>& key) const { return std::size_t(key[0]); }
};

// What names a face, worked out once for each face the start loads from.
// A face freed and another made at its place is told apart by its names
// and counts, compared as they are now.
struct FaceName {
    std::string family;
    std::string style;
    FT_Long glyphs = -1;
    FT_UShort unitsPerEm = 0;
    std::array<std::uint64_t, 2> identity{};
};

// The outline a given load points the slot to, until the slot loads again.
struct Held {
    std::vector<FT_Vector> points;
    std::string tags;
    std::vector<short> contours;
};

// The list read (`file`) is read in place.
struct Start : FreeTypeListStart {
    std::unordered_map<std::array<std::uint64_t, 2>, View, KeyHash> kept;
    std::unordered_map<FT_Face, FaceName> faces;
    std::vector<std::string_view> records;  // this start's glyphs, for the next
    std::deque<std::string> ownRecords;     // those loaded afresh, which `records` points into
    std::unordered_set<std::array<std::uint64_t, 2>, KeyHash> recordedKeys;
    bool loadedAfresh = false;
};

Start& start() {
    static Start made;
    return made;
}

// Outlives the start: a slot given an outline keeps pointing at it until it
// loads again, which may be after the first frame.
std::unordered_map<FT_GlyphSlot, Held>& held() {
    static std::unordered_map<FT_GlyphSlot, Held> bySlot;
    return bySlot;
}

std::string cacheKey(std::string_view program) { return "outlines.kept." + std::string(program); }

bool sameText(const std::string& kept, const char* now) { return kept == (now ? now : ""); }

void addText(KeptHash& hasher, const char* text) {
    const std::size_t size = text ? std::strlen(text) : 0;
    hasher.add(&size, sizeof size);
    if (size) hasher.add(text, size);
}

std::array<std::uint64_t, 2> identityOf(FT_Face face) {
    KeptHash hasher;
    addText(hasher, face->family_name);
    addText(hasher, face->style_name);
    const std::int64_t counts[] = {face->num_glyphs, face->face_index, face->face_flags, face->style_flags,
                                   face->units_per_EM};
    hasher.add(counts, sizeof counts);
    // The "head" table holds the file's checksum and times: a font replaced on
    // disk under the same name reads as another face.
    if (FT_IS_SFNT(face)) {
        FT_ULong size = 0;
        if (FT_Load_Sfnt_Table(face, TTAG_head, 0, nullptr, &size) == 0 && size > 0 && size <= 256) {
            unsigned char head[256];
            if (FT_Load_Sfnt_Table(face, TTAG_head, 0, head, &size) == 0) hasher.add(head, size);
        }
    }
    return hasher.result();
}

const std::array<std::uint64_t, 2>& faceIdentity(Start& s, FT_Face face) {
    FaceName& name = s.faces[face];
    if (name.glyphs != face->num_glyphs || name.unitsPerEm != face->units_per_EM ||
        !sameText(name.family, face->family_name) || !sameText(name.style, face->style_name)) {
        name = {face->family_name ? face->family_name : "", face->style_name ? face->style_name : "", face->num_glyphs,
                face->units_per_EM, identityOf(face)};
    }
    return name.identity;
}

// A scalable face with its size set: what a kept load can stand for.
bool keepable(FT_Face face, FT_Int32 flags) {
    return face && face->glyph && face->size && FT_IS_SCALABLE(face) &&
           !(flags & (FT_LOAD_RENDER | FT_LOAD_NO_RECURSE | FT_LOAD_COLOR));
}

std::array<std::uint64_t, 2> keyOf(Start& s, FT_Face face, FT_UInt glyph, FT_Int32 flags) {
    KeptHash hasher;
    const auto& identity = faceIdentity(s, face);
    hasher.add(identity.data(), sizeof identity);
    const FT_Size_Metrics& size = face->size->metrics;
    FT_Matrix matrix{};
    FT_Vector delta{};
    FT_Get_Transform(face, &matrix, &delta);
    const std::int64_t numbers[] = {size.x_ppem, size.y_ppem, size.x_scale, size.y_scale, matrix.xx, matrix.xy,
                                    matrix.yx,   matrix.yy,   delta.x,      delta.y,      glyph,     flags};
    hasher.add(numbers, sizeof numbers);
    return hasher.result();
}

std::optional<Loaded> loadedIn(FT_GlyphSlot slot, const std::array<std::uint64_t, 2>& key) {
    const FT_Outline& outline = slot->outline;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->num_subglyphs != 0 || outline.n_points < 0 ||
        outline.n_contours < 0 || (outline.n_points > 0 && (!outline.points || !outline.tags)) ||
        (outline.n_contours > 0 && !outline.contours))
        return std::nullopt;
    Loaded out;
    out.key = key;
    const FT_Glyph_Metrics& m = slot->metrics;
    out.metrics = {m.width,       m.height,       m.horiBearingX, m.horiBearingY,
                   m.horiAdvance, m.vertBearingX, m.vertBearingY, m.vertAdvance};
    out.linearHoriAdvance = slot->linearHoriAdvance;
    out.linearVertAdvance = slot->linearVertAdvance;
    out.advanceX = slot->advance.x;
    out.advanceY = slot->advance.y;
    out.lsbDelta = slot->lsb_delta;
    out.rsbDelta = slot->rsb_delta;
    out.outlineFlags = outline.flags;
    out.points.reserve(std::size_t(outline.n_points) * 2);
    for (int i = 0; i < outline.n_points; ++i) {
        out.points.push_back(outline.points[i].x);
        out.points.push_back(outline.points[i].y);
    }
    out.tags.assign(outline.tags, std::size_t(outline.n_points));
    out.contours.assign(outline.contours, outline.contours + outline.n_contours);
    return out;
}

std::string recordOf(const Loaded& glyph) {
    Head head{};
    head.key[0] = glyph.key[0];
    head.key[1] = glyph.key[1];
    std::copy(glyph.metrics.begin(), glyph.metrics.end(), head.metrics);
    head.linearHoriAdvance = glyph.linearHoriAdvance;
    head.linearVertAdvance = glyph.linearVertAdvance;
    head.advanceX = glyph.advanceX;
    head.advanceY = glyph.advanceY;
    head.lsbDelta = glyph.lsbDelta;
    head.rsbDelta = glyph.rsbDelta;
    head.outlineFlags = glyph.outlineFlags;
    head.points = std::uint32_t(glyph.tags.size());
    head.contours = std::uint32_t(glyph.contours.size());
    std::string out(reinterpret_cast<const char*>(&head), sizeof head);
    // x and y for each tagged point, as FreeType lays its points out.
    std::vector<std::int64_t> points = glyph.points;
    points.resize(glyph.tags.size() * 2);
    out.append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(std::int64_t));
    out += glyph.tags;
    for (const auto end : glyph.contours) {
        const auto value = static_cast<std::int16_t>(end);
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return out;
}

// The next glyph of the list, read in place; nothing when it is not one
// written here (its contours must end on its points, in order).
std::optional<View> viewOf(keptbytes::Reader& in) {
    const std::size_t begin = in.offset();
    const std::string_view headBytes = in.raw(sizeof(Head));
    if (!in.ok()) return std::nullopt;
    View view{};
    std::memcpy(&view.head, headBytes.data(), sizeof(Head));
    const std::uint32_t points = view.head.points;
    const std::uint32_t contours = view.head.contours;
    if (points > kMostPoints || contours > kMostPoints || view.head.reserved != 0) return std::nullopt;
    view.points = in.raw(std::size_t(points) * sizeof(FT_Vector)).data();
    view.tags = in.raw(points).data();
    const std::string_view ends = in.raw(std::size_t(contours) * sizeof(short));
    if (!in.ok()) return std::nullopt;
    view.contours = ends.data();
    int last = -1;
    for (std::uint32_t i = 0; i < contours; ++i) {
        short end = 0;
        std::memcpy(&end, ends.data() + i * sizeof(short), sizeof end);
        if (end <= last || std::uint32_t(end) >= points) return std::nullopt;
        last = end;
    }
    view.record = std::string_view(headBytes.data(), in.offset() - begin);
    return view;
}

std::optional<std::vector<View>> viewsOf(std::string_view bytes, std::string_view fingerprint,
                                         std::array<int, 3>& freetype) {
    keptbytes::Reader in(bytes, kLongestText);
    if (in.raw(kMagic.size()) != kMagic || in.u32() != kVersion) return std::nullopt;
    if (fingerprint.empty() || in.text() != fingerprint) return std::nullopt;
    for (int& part : freetype) part = in.i32();
    const std::uint32_t count = in.count(kMostGlyphs);
    std::vector<View> views;
    views.reserve(count);
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        auto view = viewOf(in);
        if (!view) return std::nullopt;
        views.push_back(*view);
    }
    if (!in.atEnd()) return std::nullopt;
    return views;
}

std::string headerOf(std::string_view fingerprint, const std::array<int, 3>& freetype, std::size_t count) {
    keptbytes::Writer out;
    out.raw(kMagic);
    out.u32(kVersion);
    out.text(fingerprint);
    for (const int part : freetype) out.i32(part);
    out.u32(std::uint32_t(count));
    return out.take();
}

// Leaves the slot as FreeType's load of the glyph left it. A slot holding a
// picture FreeType rendered (and owns) is first cleared FreeType's own way,
// by a load of the face's empty space glyph, unscaled, which frees it.
FT_Error give(FT_Face face, const View& glyph) {
    FT_GlyphSlot slot = face->glyph;
    const bool owned = slot->bitmap.buffer && !keptglyphs::fromList(slot->bitmap.buffer);
    if (owned || slot->num_subglyphs != 0) {
        const FT_Error cleared = freetypeLoad()(face, FT_Get_Char_Index(face, ' '),
                                                FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM);
        if (cleared != 0) return cleared;
    }
    slot->bitmap = FT_Bitmap{};
    slot->bitmap_left = 0;
    slot->bitmap_top = 0;
    slot->control_data = nullptr;
    slot->control_len = 0;
    slot->other = nullptr;

    const Head& h = glyph.head;
    Held& outline = held()[slot];
    outline.points.resize(h.points);
    std::memcpy(outline.points.data(), glyph.points, std::size_t(h.points) * sizeof(FT_Vector));
    outline.tags.assign(glyph.tags, h.points);
    outline.contours.resize(h.contours);
    std::memcpy(outline.contours.data(), glyph.contours, std::size_t(h.contours) * sizeof(short));

    FT_Glyph_Metrics& m = slot->metrics;
    m.width = FT_Pos(h.metrics[0]);
    m.height = FT_Pos(h.metrics[1]);
    m.horiBearingX = FT_Pos(h.metrics[2]);
    m.horiBearingY = FT_Pos(h.metrics[3]);
    m.horiAdvance = FT_Pos(h.metrics[4]);
    m.vertBearingX = FT_Pos(h.metrics[5]);
    m.vertBearingY = FT_Pos(h.metrics[6]);
    m.vertAdvance = FT_Pos(h.metrics[7]);
    slot->linearHoriAdvance = FT_Fixed(h.linearHoriAdvance);
    slot->linearVertAdvance = FT_Fixed(h.linearVertAdvance);
    slot->advance = {FT_Pos(h.advanceX), FT_Pos(h.advanceY)};
    slot->lsb_delta = FT_Pos(h.lsbDelta);
    slot->rsb_delta = FT_Pos(h.rsbDelta);
    slot->format = FT_GLYPH_FORMAT_OUTLINE;
    FT_Outline& o = slot->outline;
    o.n_points = short(h.points);
    o.n_contours = short(h.contours);
    o.points = outline.points.data();
    o.tags = outline.tags.data();
    o.contours = outline.contours.data();
    o.flags = h.outlineFlags;
    return FT_Err_Ok;
}

void note(Start& s, const std::array<std::uint64_t, 2>& key, std::string_view record) {
    if (s.records.size() >= kMostGlyphs || !s.recordedKeys.insert(key).second) return;
    s.records.push_back(record);
}

FT_Error load(FT_Face face, FT_UInt glyph, FT_Int32 flags) {
    auto& s = start();
    if (!s.active || QThread::currentThread() != s.thread || !keepable(face, flags))
        return freetypeLoad()(face, glyph, flags);
    checkVersion(s, face->glyph->library);
    const auto key = keyOf(s, face, glyph, flags);
    if (const auto found = s.kept.find(key); found != s.kept.end()) {
        const FT_Error error = give(face, found->second);
        if (error == FT_Err_Ok) {
            face->glyph->glyph_index = glyph;
            note(s, key, found->second.record);
            ++s.given;
            return error;
        }
    }
    const FT_Error error = freetypeLoad()(face, glyph, flags);
    if (error == FT_Err_Ok)
        if (const auto loaded = loadedIn(face->glyph, key)) {
            s.loadedAfresh = true;
            note(s, key, s.ownRecords.emplace_back(recordOf(*loaded)));
        }
    return error;
}
}  // namespace

std::string encode(std::string_view fingerprint, const List& list) {
    std::string out = headerOf(fingerprint, list.freetype, list.glyphs.size());
    for (const auto& glyph : list.glyphs) out += recordOf(glyph);
    return out;
}

std::optional<List> decode(std::string_view bytes, std::string_view fingerprint) {
    List list;
    const auto views = viewsOf(bytes, fingerprint, list.freetype);
    if (!views) return std::nullopt;
    for (const View& view : *views) {
        const Head& h = view.head;
        Loaded glyph;
        glyph.key = {h.key[0], h.key[1]};
        std::copy(std::begin(h.metrics), std::end(h.metrics), glyph.metrics.begin());
        glyph.linearHoriAdvance = h.linearHoriAdvance;
        glyph.linearVertAdvance = h.linearVertAdvance;
        glyph.advanceX = h.advanceX;
        glyph.advanceY = h.advanceY;
        glyph.lsbDelta = h.lsbDelta;
        glyph.rsbDelta = h.rsbDelta;
        glyph.outlineFlags = h.outlineFlags;
        glyph.points.resize(std::size_t(h.points) * 2);
        std::memcpy(glyph.points.data(), view.points, glyph.points.size() * sizeof(std::int64_t));
        glyph.tags.assign(view.tags, h.points);
        for (std::uint32_t i = 0; i < h.contours; ++i) {
            short end = 0;
            std::memcpy(&end, view.contours + i * sizeof(short), sizeof end);
            glyph.contours.push_back(end);
        }
        list.glyphs.push_back(std::move(glyph));
    }
    return list;
}

void keepForNextStart(std::string_view program) {
    beginFreeTypeList<Start>(
        start(), cacheKey(program),
        [](Start& s, const std::string& fingerprint) {
            if (const auto views = viewsOf(s.file.bytes(), fingerprint, s.freetype)) {
                s.kept.reserve(views->size());
                for (const View& view : *views) s.kept.emplace(std::array{view.head.key[0], view.head.key[1]}, view);
            }
        },
        [](Start& ended, const std::string& fingerprint) -> std::optional<std::string> {
            // Every glyph the frame loaded came from the list: it stays as it is.
            if (!ended.loadedAfresh) return std::nullopt;
            std::string bytes = headerOf(fingerprint, ended.freetype, ended.records.size());
            for (const auto record : ended.records) bytes += record;
            return bytes;
        });
}

int givenForTesting() { return start().given; }

}  // namespace qv::design::keptoutlines

// Qt loads its glyphs through this name; the program's definition comes
// before the library's.
extern "C" FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags) {
    return qv::design::keptoutlines::load(face, glyph_index, load_flags);
}
