// Fontconfig's answers for font engines, worked out ahead or kept from the
// last start: the window's thread gets exactly what fontconfig would have
// answered, for the patterns asked ahead only, and nothing from here once
// the start is over.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/design/FontMatchesAhead.h"
#include "app/design/FontsAhead.h"
#include "app/support/FirstFrame.h"
#include "core/store/CacheFiles.h"
#include "support/TestHome.h"

namespace qv::design::fontmatches {
namespace {

using fontanswers::Entry;
using fontanswers::Pattern;

// The patterns alone, as a list kept on another configuration gives them.
std::vector<Entry> patternsOf(const std::vector<Entry>& entries) {
    std::vector<Entry> out;
    for (const auto& entry : entries) out.push_back({Pattern(FcPatternDuplicate(entry.asked.get())), std::nullopt});
    return out;
}

std::string unparse(FcPattern* pattern) {
    FcChar8* name = FcNameUnparse(pattern);
    std::string text = name ? reinterpret_cast<const char*>(name) : "";
    std::free(name);
    return text;
}

struct Face {
    const char* family;
    const char* file;  // null: asked by family alone
    double pixelSize;
};

struct Answers {
    std::string substituted;
    std::string match;
    bool operator==(const Answers&) const = default;
};

// A font engine's two questions, as Qt asks them; `between` changes the
// pattern after its substitution, before it is defaulted.
Answers askAsAnEngineDoes(const Face& face, void (*between)(FcPattern*) = nullptr) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family));
    if (face.file) {
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(face.file));
        FcPatternAddInteger(pattern, FC_INDEX, 0);
    }
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, face.pixelSize);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    Answers answers{unparse(pattern), {}};
    if (between) between(pattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        answers.match = unparse(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return answers;
}

TEST(FontMatchesAhead, TheWindowGetsFontconfigsOwnAnswersForWhatItAskedLastTime) {
    // A brand face is registered from the application's resources: its file
    // name carries a colon, which the noted names escape.
    const std::vector<Face> faces = {
        {"DejaVu Sans", nullptr, 13},
        {"Noto Sans Mono", "/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf", 12},
        {"Oxanium", ":/fonts/QVOxanium-Medium.ttf", 14.5},
    };
    const Face unseen{"DejaVu Sans", nullptr, 17};

    // The last start: fontconfig answers, and the patterns are noted.
    noteAskedOnThisThread();
    std::vector<Answers> expected;
    for (const auto& face : faces) expected.push_back(askAsAnEngineDoes(face));
    const auto makeLarger = [](FcPattern* pattern) {
        FcPatternDel(pattern, FC_PIXEL_SIZE);
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, 23);
    };
    const Answers largerExpected = askAsAnEngineDoes(faces[0], makeLarger);
    ASSERT_NE(largerExpected.match, expected[0].match);
    const auto unseenExpected = askAsAnEngineDoes(unseen);
    auto asked = end();
    ASSERT_EQ(asked.size(), faces.size() + 1);
    for (const auto& entry : asked) EXPECT_FALSE(entry.answer) << "nothing was prepared";
    asked.pop_back();  // this start asks for the unseen face afresh

    // This start: worked out ahead, answered from there.
    noteAskedOnThisThread();
    prepare(patternsOf(asked));
    workAhead(2);
    waitUntilPreparedForTesting();
    EXPECT_EQ(workedOutForTesting(), int(faces.size()));
    for (std::size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(faces[i].family);
        EXPECT_EQ(askAsAnEngineDoes(faces[i]), expected[i]);
    }
    EXPECT_EQ(servedForTesting(), int(2 * faces.size())) << "each face's two questions answered from ahead";
    EXPECT_EQ(askAsAnEngineDoes(unseen), unseenExpected);
    EXPECT_EQ(servedForTesting(), int(2 * faces.size())) << "a pattern not asked ahead goes to fontconfig";
    // A pattern changed after its substitution was answered gets the match
    // fontconfig makes of it as it is.
    EXPECT_EQ(askAsAnEngineDoes(faces[0], makeLarger), largerExpected);
    EXPECT_EQ(servedForTesting(), int(2 * faces.size() + 1)) << "its substitution only";

    // After the start, fontconfig answers everything; the answers come back
    // with the patterns noted, the unseen one without.
    auto answered = end();
    ASSERT_EQ(answered.size(), faces.size() + 1);
    for (std::size_t i = 0; i < faces.size(); ++i) EXPECT_TRUE(answered[i].answer) << faces[i].family;
    EXPECT_FALSE(answered.back().answer);
    EXPECT_EQ(askAsAnEngineDoes(faces[0]), expected[0]);
    EXPECT_EQ(servedForTesting(), 0);

    // The next start is given those answers: none is worked out again, and
    // the unseen face's pattern is.
    prepare(std::move(answered));
    workAhead(2);
    waitUntilPreparedForTesting();
    EXPECT_EQ(workedOutForTesting(), 1);
    for (std::size_t i = 0; i < faces.size(); ++i) EXPECT_EQ(askAsAnEngineDoes(faces[i]), expected[i]);
    EXPECT_EQ(askAsAnEngineDoes(unseen), unseenExpected);
    EXPECT_EQ(servedForTesting(), int(2 * faces.size() + 2));
    end();

    // The window may ask before the workers are through, in the order the
    // workers take the patterns or against it: each pattern is worked out
    // once, by whoever takes it first, and the answers are the same.
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "asked last first" : "asked first first");
        prepare(patternsOf(asked));
        workAhead(1);
        for (std::size_t n = 0; n < faces.size(); ++n) {
            const std::size_t i = backwards ? faces.size() - 1 - n : n;
            EXPECT_EQ(askAsAnEngineDoes(faces[i]), expected[i]) << faces[i].family;
        }
        EXPECT_EQ(servedForTesting(), int(2 * faces.size()));
        end();
    }
}

// Three starts of the program, each keeping for the next what its window
// asked: the first has nothing to go on, the second works the answers out
// ahead, the third takes them as kept; every one gets fontconfig's own.
TEST(FontMatchesAhead, EachStartKeepsTheAnswersForTheNext) {
    qv::test::TestHome home;
    constexpr std::string_view kProgram = "fonts-ahead-test";
    const std::vector<Face> faces = {
        // Sizes no other text of the test program is drawn at.
        {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 21},
        {"Noto Sans Mono", "/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf", 19},
    };
    std::vector<Answers> expected;
    for (const auto& face : faces) expected.push_back(askAsAnEngineDoes(face));

    struct Start {
        int workedOut = 0;
        int served = 0;
    };
    const auto oneStart = [&] {
        Start start;
        design::FontsAhead fonts(kProgram);
        fonts.applicationMade();
        fonts.waitForWorkerForTesting();
        waitUntilPreparedForTesting();
        start.workedOut = workedOutForTesting();
        for (std::size_t i = 0; i < faces.size(); ++i) EXPECT_EQ(askAsAnEngineDoes(faces[i]), expected[i]);
        start.served = servedForTesting();
        EXPECT_TRUE(qv::test::showFirstFrame());
        return start;
    };

    const Start first = oneStart();
    EXPECT_EQ(first.workedOut, 0);
    EXPECT_EQ(first.served, 0);
    const Start second = oneStart();
    EXPECT_EQ(second.workedOut, int(faces.size()));
    EXPECT_EQ(second.served, int(2 * faces.size()));
    const Start third = oneStart();
    EXPECT_EQ(third.workedOut, 0) << "the answers kept by the second start are taken as they are";
    EXPECT_EQ(third.served, int(2 * faces.size()));
    EXPECT_TRUE(cachefiles::read("fonts.answers." + std::string(kProgram)));
}

}  // namespace
}  // namespace qv::design::fontmatches
