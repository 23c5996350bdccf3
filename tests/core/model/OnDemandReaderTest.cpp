// The reader that works on the bytes must agree with the document reader on
// every text: the same record, or the same error text.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/model/Fixtures.h"
#include "fuzz/AllRecords.h"
#include "fuzz/ReaderAgreement.h"

namespace qv {
namespace {

struct Point {
    double x = 0;
    std::optional<double> y;

    bool operator==(const Point&) const = default;
    static constexpr std::string_view recordName = "Point";
    static constexpr auto fields = FieldTable{field("x", &Point::x), field("y", &Point::y)};
};

// One field of every kind the tables know.
struct Sample {
    double t = 0;
    std::optional<std::int64_t> count;
    std::optional<std::string> label;
    std::optional<bool> flag;
    LenientText text;
    std::optional<JSONValue> free;
    std::optional<std::vector<double>> series;
    std::optional<std::map<std::string, double>> byName;
    std::optional<LossyList<Point>> points;
    std::optional<Point> point;
    std::optional<Point> lenientPoint;
    std::optional<Json> raw;

    bool operator==(const Sample&) const = default;
    static constexpr std::string_view recordName = "Sample";
    static constexpr auto fields = FieldTable{
        field("t", &Sample::t),
        field("count", &Sample::count),
        field("label", &Sample::label),
        field("flag", &Sample::flag),
        field("text", &Sample::text),
        field("free", &Sample::free),
        field("series", &Sample::series),
        field("byName", &Sample::byName),
        field("points", &Sample::points),
        field("point", &Sample::point),
        field("lenientPoint", &Sample::lenientPoint, FieldRule::lenient),
        field("raw", &Sample::raw),
    };
};

using Checked = test::RecordList<Sample, Point, std::vector<Point>, std::map<std::string, Point>>;

template <class... T>
std::vector<std::string> disagreements(std::string_view text, test::RecordList<T...>) {
    std::vector<std::string> found;
    auto check = [&](std::string found_) {
        if (!found_.empty()) found.push_back(std::move(found_));
    };
    (check(test::disagreement<T>(text)), ...);
    return found;
}

std::vector<std::string> allDisagreements(std::string_view text) {
    auto found = disagreements(text, test::AllRecords{});
    auto more = disagreements(text, Checked{});
    found.insert(found.end(), more.begin(), more.end());
    return found;
}

std::string nested(int levels, std::string_view key) {
    return R"({"t":1,")" + std::string(key) + "\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

struct Case {
    std::string text;
    const char* why;
};

// Texts at the edges of what the readers accept; each must read alike.
const std::vector<Case> kCases = {
    {R"({"t":1})", "the least a sample needs"},
    {R"({"t":-0})", "a whole -0 is plain 0"},
    {R"({"t":-0.0})", "a fraction -0.0 keeps its sign"},
    {R"({"t":1e-400})", "underflows to 0"},
    {R"({"t":18446744073709551615})", "the largest unsigned whole number"},
    {R"({"t":1e400})", "beyond a double"},
    {R"({"t":"1"})", "a string for a number"},
    {R"({})", "a required key missing"},
    {R"({"t":null})", "a required key null"},
    {R"({"t":1,"count":9223372036854775808})", "a whole number beyond int64"},
    {R"({"t":1,"count":-9223372036854775808})", "the smallest int64"},
    {R"({"t":1,"count":3.0})", "a whole number with a zero fraction"},
    {R"({"t":1,"count":3.5})", "a fraction for a whole number"},
    {R"({"t":1,"count":9007199254740992.0})", "a whole fraction past 2^53"},
    {R"({"t":1,"count":18446744073709551616})", "beyond any 64 bits"},
    {R"({"t":1,"count":-9223372036854775809})", "below int64"},
    {R"({"t":1,"text":12345678901234567890})", "lenient text from a large whole number"},
    {R"({"t":1,"text":1.5e300})", "lenient text from a large fraction"},
    {R"({"t":1,"text":-2.0})", "lenient text from a whole fraction"},
    {R"({"t":1,"text":true})", "lenient text from a boolean"},
    {R"({"t":1,"text":[1]})", "lenient text from an array"},
    {R"({"t":1,"text":null})", "lenient text null"},
    {R"({"t":1,"free":{"b":[1,-0,18446744073709551615,1.5,"s",null,true],"a":{}}})", "a free-form value"},
    {R"({"t":1,"free":-9223372036854775808})", "a free-form whole number"},
    {R"({"t":1,"free":"P"})", "a free-form text"},
    {R"({"t":1,"series":[1,"x",3]})", "an element of the wrong type"},
    {R"({"t":1,"byName":{"a":1,"b":"x"}})", "a map entry of the wrong type"},
    {R"({"t":1,"byName":{"a":1,"a":2}})", "a map key twice"},
    {R"({"t":1,"byName":{"a":"x","a":2}})", "a map key twice, the first bad"},
    {R"({"t":1,"t":2})", "a key twice: the last counts"},
    {R"({"t":"x","t":2})", "a key twice, the first bad"},
    {R"({"t":1,"label":"a","label":null})", "a key twice, the last null"},
    {R"({"t":1,"l\u0061bel":"escaped"})", "a key with an escape"},
    {R"({"t":1,"unknown":{"deep":[1,2,{"x":null}]}})", "an unknown key"},
    {R"({"t":1,"points":[{"x":1},{"x":"bad"},{"x":3}]})", "a lossy list drops a bad element"},
    {R"({"t":1,"points":{"x":1}})", "a lossy list of another type"},
    {R"({"t":1,"lenientPoint":{"x":"bad","y":2}})", "a lenient field with a bad value"},
    {R"({"t":1,"lenientPoint":"text"})", "a lenient field of another type"},
    {R"({"t":1,"point":{"x":"bad"}})", "a nested bad value"},
    {R"({"t":1,"raw":{"k":[true,null]}})", "a document member"},
    {R"({"t":1,"label":"a\u0000b"})", "an escaped NUL"},
    {R"({"t":1,"label":"\ud83d\ude97"})", "a surrogate pair"},
    // Malformed text: the document parser's error, wherever the fault sits.
    {"", "nothing"},
    {"   ", "white space only"},
    {"{", "an open object"},
    {R"({"t":1)", "an unclosed object"},
    {R"({"t":1,})", "a trailing comma"},
    {R"({"t":1}x)", "text after the value"},
    {R"({"t":1} {})", "a second value"},
    {R"({"t":01})", "a leading zero"},
    {R"({"t":1.})", "a fraction without digits"},
    {R"({"t":tru})", "a broken literal"},
    {R"({"t":1,"x":nul})", "a broken null in an unknown key"},
    {R"({"t":1,"label":nullx})", "a null with more letters"},
    {R"({"t":1,"x":[1,2,tru]})", "a broken literal deep in an unknown key"},
    {R"({"t":1,"x":18446744073709551616})", "a number too large in an unknown key"},
    {R"({"t":1,"x":"\q"})", "a bad escape in an unknown key"},
    {R"({"t":1,"l\qbel":1})", "a bad escape in a key"},
    {R"({"t":1,"lenientPoint":{"x":"bad","y":tru}})", "malformed after a forgiven value"},
    {R"({"t":1,"points":[{"x":"bad","y":fals}]})", "malformed in a dropped element"},
    {R"({"t":1,"series":[1,"x",nul]})", "malformed after a bad element"},
    {R"({"t":"x","u":[1,}})", "malformed after a mismatch"},
    {R"({"t":1,"x":"\ud800"})", "a lone high surrogate"},
    {R"({"t":1,"x":"\udc00"})", "a lone low surrogate"},
    {std::string(R"({"t":1,"label":"a)") + '\0' + R"("})", "a NUL byte in a string"},
    {std::string(R"({"t":1})") + '\0', "a NUL byte after the value"},
    {"{\"t\":1,\"label\":\"\xff\"}", "invalid UTF-8"},
    {"{\"t\":1,\"label\":\"\xed\xa0\x80\"}", "an encoded surrogate"},
    {"{\"t\":1,\"label\":\"a\tb\"}", "a raw control character in a string"},
    {R"("text")", "a scalar text"},
    {"42", "a number alone"},
    {"null", "null alone"},
    {"[", "an open array"},
    {"[]", "an empty array"},
    // The nesting limit: 256 levels read, one more does not, wherever they are.
    {nested(255, "x"), "the deepest unknown value"},
    {nested(256, "x"), "an unknown value one level too deep"},
    {nested(255, "free"), "the deepest free-form value"},
    {nested(256, "free"), "a free-form value one level too deep"},
    {nested(255, "raw"), "the deepest document member"},
    {nested(256, "raw"), "a document member one level too deep"},
};

TEST(OnDemandReaderTest, EdgeTextsReadAsTheDocumentReaderReadsThem) {
    for (const auto& [text, why] : kCases) {
        EXPECT_EQ(allDisagreements(text), std::vector<std::string>{}) << why << ": " << text;
    }
}

TEST(OnDemandReaderTest, LeniencyIsAppliedWithoutTheDocumentReader) {
    // A forgiven value must not send the whole answer to the slow reader.
    const auto sample =
        ondemand::tryRead<Sample>(R"({"t":1,"points":[{"x":1},{"x":"bad"}],"lenientPoint":{"x":"bad"},"text":2.5})");
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->points->items, (std::vector<Point>{Point{1, std::nullopt}}));
    EXPECT_FALSE(sample->lenientPoint.has_value());
    EXPECT_EQ(sample->text.wrappedValue, "2.5");
}

std::vector<std::filesystem::path> serverFixtures() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUORVEL_FIXTURES) + "/server")) {
        if (entry.path().extension() == ".json") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

template <class... T>
void expectDirectWhereDocumentReads(std::string_view text, const std::string& name, test::RecordList<T...>) {
    auto check = [&]<class R>(R*) {
        const bool documentReads = test::documentOutcome<R>(text).starts_with("reads ");
        EXPECT_EQ(ondemand::tryRead<R>(text).has_value(), documentReads) << name << " as " << R::recordName;
    };
    (check(static_cast<T*>(nullptr)), ...);
}

TEST(OnDemandReaderTest, EveryServerFixtureReadsAlikeAsEveryRecord) {
    const auto fixtures = serverFixtures();
    ASSERT_GT(fixtures.size(), 40u);
    for (const auto& path : fixtures) {
        const std::string text = test::fixtureText(path.filename().string());
        EXPECT_EQ(allDisagreements(text), std::vector<std::string>{}) << path.filename();
        // Well-formed answers never need the document reader.
        expectDirectWhereDocumentReads(text, path.filename().string(), test::AllRecords{});
    }
}

// Arbitrary bytes near real answers: damaged copies of the sample answers.
TEST(OnDemandReaderTest, DamagedAnswersReadAlike) {
    const std::string kBytes = "{}[],:\"\\0-.eE tnf\x01\xff";
    std::mt19937 random(20240611);
    for (const char* name : {"summary.json", "drives.json", "events.json", "drive-1204.json", "charging.json"}) {
        const std::string original = test::fixtureText(name);
        for (int round = 0; round < 60; ++round) {
            std::string text = original;
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int edit = 0; edit < edits && !text.empty(); ++edit) {
                const std::size_t at = random() % text.size();
                switch (random() % 4) {
                    case 0:
                        text[at] = kBytes[random() % kBytes.size()];
                        break;
                    case 1:
                        text.erase(at, 1 + random() % 8);
                        break;
                    case 2:
                        text.insert(at, 1, kBytes[random() % kBytes.size()]);
                        break;
                    default:
                        text.insert(at, text.substr(random() % text.size(), 1 + random() % 40));
                        break;
                }
            }
            EXPECT_EQ(allDisagreements(text), std::vector<std::string>{}) << name << " round " << round << ": " << text;
        }
    }
}

}  // namespace
}  // namespace qv
