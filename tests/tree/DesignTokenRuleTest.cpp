// Colours and font sizes are named in the design system: outside
// src/app/design no hex colour, no colour from literal components, no named
// Qt colour and no font size picked as a bare number at the call site.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tree/SourceTree.h"

namespace qv::tree {
namespace {

struct Finding {
    std::size_t offset;
    std::string what;
};

// Calls `found(offset, match)` for each match of the pattern, line by line:
// no pattern here spans lines, and short subjects keep std::regex fast.
template <typename Found>
void eachMatch(const std::string& code, const std::regex& pattern, Found found) {
    std::size_t start = 0;
    while (start < code.size()) {
        const std::size_t end = std::min(code.find('\n', start), code.size());
        const auto first = code.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = code.begin() + static_cast<std::ptrdiff_t>(end);
        for (auto it = std::sregex_iterator(first, last, pattern); it != std::sregex_iterator(); ++it)
            found(start + static_cast<std::size_t>(it->position()), *it);
        start = end + 1;
    }
}

// A hex colour in a string ("#fff", "#2a78d6", "#802a78d6"); a 0xRRGGBB or
// 0xAARRGGBB number handed to a colour; a colour built from literal
// components; a named Qt colour. Qt::transparent is left alone: it clears,
// it does not colour.
std::vector<Finding> colourFindings(const std::string& code) {
    static const std::regex patterns[] = {
        std::regex(R"re("#(?:[0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})")re"),
        std::regex(R"re(\b(?:QColor|QRgb|qRgba?|fromRgba?|fromRgb)\s*[({]\s*0[xX][0-9A-Fa-f]+)re"),
        std::regex(R"re(\bQColor\s*(?:::\s*from\w+\s*)?[({]\s*-?[0-9.])re"),
        std::regex(R"re(\bqRgba?\s*\(\s*[0-9])re"),
        std::regex(R"re(\bQt::(?:white|black|red|green|blue|cyan|magenta|yellow|gray|darkGray|lightGray)\b)re"),
        std::regex(R"re(\bQt::(?:darkRed|darkGreen|darkBlue|darkCyan|darkMagenta|darkYellow|color0|color1)\b)re"),
    };
    std::vector<Finding> findings;
    for (const auto& pattern : patterns) {
        eachMatch(code, pattern, [&](std::size_t offset, const std::smatch& match) {
            findings.push_back({offset, "colour " + match.str()});
        });
    }
    return findings;
}

// The literal numbers of an expression that are 1 or more: point and pixel
// sizes. Smaller fractions are scale factors of a measured size ("0.23 *
// size_") and negative numbers are letter spacing.
std::vector<std::string> sizeLiterals(const std::string& arguments) {
    static const std::regex number(
        R"re((^|[^\w.])(-\s*)?((?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][-+]?[0-9]+)?)[fF]?(?![\w.]))re");
    std::vector<std::string> sizes;
    for (auto it = std::sregex_iterator(arguments.begin(), arguments.end(), number); it != std::sregex_iterator();
         ++it) {
        if ((*it)[2].matched) continue;
        if (std::stod((*it)[3].str()) >= 1) sizes.push_back((*it)[3].str());
    }
    return sizes;
}

// Names given a literal value in this file ("constexpr qreal kTextSize = 13;").
std::set<std::string> literalConstants(const std::string& code) {
    static const std::regex declaration(
        R"re(\bconstexpr\s+[\w:]+\s+(k\w+)\s*(?:=\s*|\{\s*)-?(?:[0-9]+\.?[0-9]*|\.[0-9]+)\s*[;}])re");
    std::set<std::string> names;
    eachMatch(code, declaration, [&](std::size_t, const std::smatch& match) { names.insert(match[1].str()); });
    return names;
}

// A font size given as a literal, or as a constant that holds one: in the
// arguments of a font function, a font's size setter or a chrome text style,
// or as the argument just before a font weight, which is how the pages' own
// text-style helpers take their size ("textStyle(13, QFont::Medium)").
std::vector<Finding> fontSizeFindings(const std::string& code) {
    static const std::regex call(
        R"re(\b(themedFont|systemFont|displayFont|chromeFont|brandFont|setPixelSize|setPointSizeF?|ChromeText)\s*([({]))re");
    static const std::regex beforeWeight(R"re([({,]\s*(\w+(?:\.\w+)?)\s*,\s*(?:[\w:]+\s*\?\s*)?QFont::)re");
    static const std::regex identifier(R"re(\b[A-Za-z_]\w*\b)re");
    const std::set<std::string> constants = literalConstants(code);
    std::vector<Finding> findings;
    eachMatch(code, beforeWeight, [&](std::size_t offset, const std::smatch& match) {
        const std::string size = match[1].str();
        if (!sizeLiterals(size).empty() || constants.contains(size))
            findings.push_back({offset, "font size " + size + " before a weight"});
    });
    eachMatch(code, call, [&](std::size_t offset, const std::smatch& match) {
        // The arguments may run over several lines.
        const std::string arguments = enclosed(code, offset + static_cast<std::size_t>(match.length()) - 1);
        const std::string name = match[1].str();
        for (const auto& size : sizeLiterals(arguments))
            findings.push_back({offset, "font size " + size + " in " + name});
        for (auto id = std::sregex_iterator(arguments.begin(), arguments.end(), identifier);
             id != std::sregex_iterator(); ++id) {
            if (constants.contains(id->str())) findings.push_back({offset, "font size " + id->str() + " in " + name});
        }
    });
    return findings;
}

std::vector<std::string> findingsUnderApp(std::vector<Finding> (*rule)(const std::string&)) {
    std::vector<std::string> located;
    for (const auto& file : readSources("src/app", {"src/app/design/"})) {
        for (const auto& finding : rule(file.code))
            located.push_back(tree::located(file, file.lineAt(finding.offset), finding.what));
    }
    return located;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

TEST(DesignTokenRuleTest, ColoursOutsideTheDesignSystemAreNamedRoles) {
    const auto found = findingsUnderApp(colourFindings);
    EXPECT_TRUE(found.empty()) << "Name these colours in src/app/design:\n" << joined(found);
}

TEST(DesignTokenRuleTest, FontSizesOutsideTheDesignSystemAreNamedRoles) {
    const auto found = findingsUnderApp(fontSizeFindings);
    EXPECT_TRUE(found.empty()) << "Name these font sizes in src/app/design:\n" << joined(found);
}

TEST(DesignTokenRuleTest, ColourPatternTellsColoursFromOtherNumbers) {
    struct Case {
        const char* code;
        bool colour;
    };
    const Case cases[] = {
        {R"(themed("#0a0a09", "#fafaf8", "#141414"))", true},
        {R"(hexColor("#fff"))", true},
        {R"(QColor("#802a78d6"))", true},
        {"QColor(0x2a, 0x78, 0xd6)", true},
        {"QColor(0, 0, 0, 70)", true},
        {"QColor::fromRgbF(0.5, 0.5, 0.5)", true},
        {"QColor(qRgb(42, 120, 214))", true},
        {"painter.setPen(Qt::white);", true},
        {"image.fill(Qt::transparent);", false},
        // A hash seed, a hash prime and a code point are numbers, not colours.
        {"std::uint32_t hash = 0x811c9dc5u * 0x01000193u;", false},
        {"QChar(0x2026)", false},
        // Not a colour: an anchor in a link, and colours from named roles.
        {R"(QStringLiteral("#top"))", false},
        {"QColor(design::titleInk())", false},
        {"QColor(ink.red(), ink.green(), ink.blue())", false},
    };
    for (const auto& c : cases) EXPECT_EQ(!colourFindings(c.code).empty(), c.colour) << c.code;
}

TEST(DesignTokenRuleTest, FontSizePatternTellsBareSizesFromComputedOnes) {
    struct Case {
        const char* code;
        bool bare;
    };
    const Case cases[] = {
        {"themedFont(FontDesign::Default, 13, QFont::Normal)", true},
        {"displayFont(24 * scale, QFont::DemiBold)", true},
        {"themedFont(FontDesign::Default, big ? 10 : 8.5, QFont::DemiBold)", true},
        {"TextStyle{displayFont(44, QFont::Bold), -1.5}", true},
        {"ChromeText{12, QFont::DemiBold, QFont::Bold, 0, 0.08, false, 10.5}", true},
        {"font.setPixelSize(std::max(6, int(std::round(radius * 0.9))));", true},
        {"themedFont(FontDesign::Default,\n    13, QFont::Normal)", true},
        {"constexpr qreal kTextSize = 13;\nQFont f() { return themedFont(FontDesign::Default, kTextSize, QFont::Bold); "
         "}",
         true},
        // Scaled from a measured size, or named in the design system.
        {"displayFont(appearance, 0.23 * size_, QFont::Bold)", false},
        {"fitted.setPointSizeF(valueFont.pointSizeF() * fit.valueScale);", false},
        {"themedFont(FontDesign::Default, type::kBody, QFont::Normal)", false},
        {"ChromeText{type::kCallout, QFont::DemiBold, QFont::Bold, 0, 0.08, false, type::kEyebrow}", false},
        {"new StyledLabel(hint, textStyle(12, QFont::Normal), style::muted)", true},
        {"new TextLink(title, 11, QFont::Normal, style::muted)", true},
        {"constexpr qreal kSize = 14;\nauto s = styleOf(kSize, QFont::Bold);", true},
        {"new TextLink(title, type::kCaption, QFont::Normal, style::muted)", false},
        // A literal constant that is not handed to a font is none of this rule's business.
        {"constexpr qreal kGap = 13;\nQFont f() { return themedFont(FontDesign::Default, type::kBody, QFont::Bold); }",
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(!fontSizeFindings(c.code).empty(), c.bare) << c.code;
}

TEST(DesignTokenRuleTest, CommentsAreBlankedButStringsAndLinesKept) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a; // \"#fff\"", "a;          "},
        {"a /* x\ny */ b", "a     \n     b"},
        {R"(s = "// not a comment";)", R"(s = "// not a comment";)"},
        {R"(s = "a\"/*"; t)", R"(s = "a\"/*"; t)"},
        {"int n = 1'000; // x", "int n = 1'000;     "},
        {R"(s = R"x(a " // b)x"; // c)", R"(s = R"x(a " // b)x";     )"},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutComments(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace qv::tree
