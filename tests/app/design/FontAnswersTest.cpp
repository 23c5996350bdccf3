// Fontconfig's answers kept from one start to the next: read back exactly as
// fontconfig gave them, bindings included; given only to a start on the same
// configuration; a damaged list is refused whole; and the configuration's
// fingerprint follows its files and font folders.

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/design/FontAnswers.h"

namespace qv::design::fontanswers {
namespace {

const FcChar8* text(const char* value) { return reinterpret_cast<const FcChar8*>(value); }

// Every value of a pattern with its binding, in order: what a copy hands on.
std::vector<std::string> valuesAndBindings(const FcPattern* pattern) {
    std::vector<std::string> out;
    FcPatternIter it;
    FcPatternIterStart(pattern, &it);
    if (!FcPatternIterIsValid(pattern, &it)) return out;
    do {
        const char* object = FcPatternIterGetObject(pattern, &it);
        for (int i = 0; i < FcPatternIterValueCount(pattern, &it); ++i) {
            FcValue value;
            FcValueBinding binding;
            FcPatternIterGetValue(pattern, &it, i, &value, &binding);
            Pattern one(FcPatternCreate());
            FcPatternAdd(one.get(), object, value, FcTrue);
            FcChar8* name = FcNameUnparse(one.get());
            out.push_back((name ? reinterpret_cast<const char*>(name) : "?") +
                          std::string(binding == FcValueBindingWeak ? " weak" : " strong"));
            FcStrFree(name);
        }
    } while (FcPatternIterNext(pattern, &it));
    return out;
}

void expectSame(const FcPattern* kept, const FcPattern* read, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(kept == nullptr, read == nullptr);
    if (!kept) return;
    EXPECT_TRUE(FcPatternEqual(kept, read));
    EXPECT_EQ(valuesAndBindings(kept), valuesAndBindings(read));
}

// A font engine's pattern and what fontconfig makes of it, as Qt asks.
Entry answered(const char* family, const char* file, double pixelSize) {
    Entry entry{Pattern(FcPatternCreate()), Answer{}};
    FcPatternAddString(entry.asked.get(), FC_FAMILY, text(family));
    if (file) {
        FcPatternAddString(entry.asked.get(), FC_FILE, text(file));
        FcPatternAddInteger(entry.asked.get(), FC_INDEX, 0);
    }
    FcPatternAddDouble(entry.asked.get(), FC_PIXEL_SIZE, pixelSize);
    Answer& answer = *entry.answer;
    Pattern pattern(FcPatternDuplicate(entry.asked.get()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    answer.substituted.reset(FcPatternDuplicate(pattern.get()));
    FcDefaultSubstitute(pattern.get());
    answer.match.reset(FcFontMatch(nullptr, pattern.get(), &answer.result));
    answer.defaulted = std::move(pattern);
    return entry;
}

// A pattern with a value of every kind a list keeps.
Entry everyKind() {
    Entry entry{Pattern(FcPatternCreate()), std::nullopt};
    FcPattern* p = entry.asked.get();
    FcPatternAddInteger(p, FC_WEIGHT, 80);
    FcPatternAddDouble(p, FC_PIXEL_SIZE, 1.0 / 3.0);  // not a round figure in any base
    FcPatternAddString(p, FC_FAMILY, text("Nowhere Sans: \"quoted\", =odd"));
    FcValue weak{};
    weak.type = FcTypeString;
    weak.u.s = text("sans-serif");
    FcPatternAddWeak(p, FC_FAMILY, weak, FcTrue);
    FcPatternAddBool(p, FC_ANTIALIAS, FcDontCare);
    const FcMatrix matrix{1, 0.25, -0.125, 1};
    FcPatternAddMatrix(p, FC_MATRIX, &matrix);
    FcCharSet* chars = FcCharSetCreate();
    for (FcChar32 c : {0x20u, 0x41u, 0xe9u, 0x2192u, 0x1f600u}) FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(p, FC_CHARSET, chars);
    FcCharSetDestroy(chars);
    FcLangSet* langs = FcLangSetCreate();
    for (const char* lang : {"en", "de", "zz-private"}) FcLangSetAdd(langs, text(lang));
    FcPatternAddLangSet(p, FC_LANG, langs);
    FcLangSetDestroy(langs);
    FcRange* range = FcRangeCreateDouble(100, 900);
    FcPatternAddRange(p, FC_WEIGHT, range);
    FcRangeDestroy(range);
    return entry;
}

std::vector<Entry> someEntries() {
    std::vector<Entry> entries;
    entries.push_back(answered("DejaVu Sans", nullptr, 13));
    entries.push_back(answered("Noto Sans Mono", "/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf", 17.5));
    entries.push_back(answered("Nowhere Sans", "/nowhere/font.ttf", 12));
    entries.push_back(everyKind());
    return entries;
}

TEST(FontAnswers, AListReadsBackAsFontconfigGaveIt) {
    const auto entries = someEntries();
    // What the list must carry to be worth checking: weak values beside
    // strong ones, and a match with its characters and languages.
    ASSERT_TRUE(entries[0].answer && entries[0].answer->match);
    const auto substituted = valuesAndBindings(entries[0].answer->substituted.get());
    EXPECT_TRUE(
        std::any_of(substituted.begin(), substituted.end(), [](const std::string& v) { return v.ends_with(" weak"); }));
    FcCharSet* chars = nullptr;
    EXPECT_EQ(FcPatternGetCharSet(entries[0].answer->match.get(), FC_CHARSET, 0, &chars), FcResultMatch);

    const std::string bytes = encode(entries, "configuration A");
    const auto read = decode(bytes, "configuration A");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& kept = entries[i];
        const auto& back = (*read)[i];
        expectSame(kept.asked.get(), back.asked.get(), "asked");
        ASSERT_EQ(kept.answer.has_value(), back.answer.has_value());
        if (!kept.answer) continue;
        expectSame(kept.answer->substituted.get(), back.answer->substituted.get(), "substituted");
        expectSame(kept.answer->defaulted.get(), back.answer->defaulted.get(), "defaulted");
        expectSame(kept.answer->match.get(), back.answer->match.get(), "match");
        EXPECT_EQ(kept.answer->result, back.answer->result);
    }
    EXPECT_EQ(encode(*read, "configuration A"), bytes) << "written again, the list is the same";

    // Another configuration's answers are not this one's: the patterns are
    // asked again.
    const auto elsewhere = decode(bytes, "configuration B");
    ASSERT_TRUE(elsewhere);
    ASSERT_EQ(elsewhere->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(FcPatternEqual(entries[i].asked.get(), (*elsewhere)[i].asked.get()));
        EXPECT_FALSE((*elsewhere)[i].answer);
    }
}

TEST(FontAnswers, ADamagedListIsRefusedWhole) {
    const std::string good = encode(someEntries(), "configuration A");
    auto withCount = [&](std::uint32_t count) {
        // The entries' count follows the magic, the version and the fingerprint.
        std::string bytes = good;
        const std::size_t at = 4 + 4 + 4 + std::string("configuration A").size();
        for (int i = 0; i < 4; ++i) bytes[at + i] = char((count >> (8 * i)) & 0xff);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another kind of file", "QVKP" + good.substr(4)},
        {"another version", good.substr(0, 4) + std::string("\x02\0\0\0", 4) + good.substr(8)},
        {"cut in the header", good.substr(0, 10)},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte more", good + '\0'},
        {"more entries than it holds", withCount(5)},
        {"an absurd count", withCount(0xffffffff)},
    };
    for (const auto& c : cases) EXPECT_FALSE(decode(c.bytes, "configuration A")) << c.what;
}

// A configuration of its own: one file naming one font folder.
struct OwnConfiguration {
    QTemporaryDir dir;
    std::string conf = dir.filePath("fonts.conf").toStdString();
    std::string fonts = dir.filePath("fonts").toStdString();

    OwnConfiguration() {
        QDir(dir.path()).mkdir("fonts");
        QFile file(QString::fromStdString(conf));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("<?xml version=\"1.0\"?><fontconfig><dir>" + fonts + "</dir><cachedir>" +
                    dir.filePath("cache").toStdString() + "</cachedir></fontconfig>")
                       .c_str());
    }
    std::string fingerprintNow(std::string_view program) {
        FcConfig* config = FcConfigCreate();
        EXPECT_TRUE(FcConfigParseAndLoad(config, text(conf.c_str()), FcTrue));
        FcConfigBuildFonts(config);
        std::string out = fingerprint(config, program);
        FcConfigDestroy(config);
        return out;
    }
};

// Sets a file's time `seconds` from now, as a later change would.
void touch(const std::string& path, int seconds) {
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec += seconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FontAnswers, TheFingerprintFollowsTheConfigurationsFilesAndFolders) {
    OwnConfiguration own;
    const std::string first = own.fingerprintNow("program 1");
    EXPECT_NE(first.find(own.conf), std::string::npos) << first;
    EXPECT_NE(first.find(own.fonts), std::string::npos) << first;
    EXPECT_EQ(own.fingerprintNow("program 1"), first) << "nothing changed";
    EXPECT_NE(own.fingerprintNow("program 2"), first) << "another program file";

    // A font added to the folder changes the folder's time.
    QFile::copy("/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf",
                QString::fromStdString(own.fonts + "/added.ttf"));
    touch(own.fonts, 10);
    const std::string added = own.fingerprintNow("program 1");
    EXPECT_NE(added, first);

    touch(own.conf, 20);
    EXPECT_NE(own.fingerprintNow("program 1"), added) << "the configuration edited";
}

}  // namespace
}  // namespace qv::design::fontanswers
