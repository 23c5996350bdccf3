#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/store/SharedDestination.h"

namespace {

using qv::SharedDestination;

std::string repeated(const std::string& piece, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += piece;
    return text;
}

TEST(SharedDestination, FromSharedItems) {
    struct Case {
        const char* why;
        std::vector<std::string> texts;
        std::vector<std::string> urls;
        std::optional<std::string> expected;
    };
    const std::string maps = "https://maps.example.com/?q=Via+Roma+3";
    const Case cases[] = {
        {"a name inside a longer address leaves the address",
         {"Café Luna", "Café Luna, Via Roma 3, Bologna"},
         {},
         "Café Luna, Via Roma 3, Bologna"},
        {"a text equal to a shared link appears once", {maps}, {maps}, maps},
        {"texts first, then links, an empty line between", {"Via Roma 3"}, {maps}, "Via Roma 3\n\n" + maps},
        {"a file link is ignored", {"Via Roma 3"}, {"file:///home/me/place.vcf"}, "Via Roma 3"},
        {"a mail link as text is dropped", {"mailto:someone@example.com", "Via Roma 3"}, {}, "Via Roma 3"},
        {"a phone link as text is dropped", {"tel:+3951123456"}, {}, std::nullopt},
        {"a geo link is kept unchanged", {"geo:44.4949,11.3426?z=15"}, {}, "geo:44.4949,11.3426?z=15"},
        {"schemes compare lower-cased", {}, {"GEO:44.49,11.34", "Maps:?q=x"}, "GEO:44.49,11.34\n\nMaps:?q=x"},
        {"a shared link without a scheme is dropped", {}, {"//example.com/place", "example.com"}, std::nullopt},
        {"white space and line breaks at both ends go", {" \n\tVia Roma 3\r\n"}, {}, "Via Roma 3"},
        {"so do no-break and ideographic spaces", {"\u00a0Via Roma 3\u3000"}, {}, "Via Roma 3"},
        {"a repeat after trimming is dropped", {"Home", "  Home\n"}, {}, "Home"},
        {"containment is case-sensitive", {"home", "Home Street 1"}, {}, "home\n\nHome Street 1"},
        {"prose with a colon is not a link", {"Gate: the blue door"}, {}, "Gate: the blue door"},
        {"a time is not a scheme", {"12:30 at the station"}, {}, "12:30 at the station"},
        {"nothing but blanks gives none", {"", "  \n"}, {}, std::nullopt},
        {"nothing at all gives none", {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto made = SharedDestination::initFromShared(c.texts, c.urls);
        EXPECT_EQ(made ? std::optional(made->value) : std::nullopt, c.expected) << c.why;
    }
}

TEST(SharedDestination, LengthIsCountedInUtf16Units) {
    struct Case {
        const char* why;
        std::string text;
        bool made;
    };
    const Case cases[] = {
        {"8000 units", repeated("a", 8000), true},
        {"8001 units", repeated("a", 8001), false},
        // Two bytes in UTF-8, one unit in UTF-16.
        {"8000 two-byte letters", repeated("é", 8000), true},
        // Outside the basic plane: four bytes, two units each.
        {"4000 emoji", repeated("😀", 4000), true},
        {"3999 emoji and two letters", repeated("😀", 3999) + "ab", true},
        {"4000 emoji and one letter", repeated("😀", 4000) + "a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SharedDestination::initFromShared({c.text}, {}).has_value(), c.made) << c.why;
    }
    // The separator between items counts too.
    EXPECT_FALSE(SharedDestination::initFromShared({repeated("a", 3999), repeated("b", 4000)}, {}));
    EXPECT_TRUE(SharedDestination::initFromShared({repeated("a", 3999), repeated("b", 3999)}, {}));
}

TEST(SharedDestination, FromDeepLink) {
    struct Case {
        const char* url;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"QUORVEL://navigate?destination=Caf%C3%A9%20Luna", "Café Luna"},
        {"quorvel://navigate/?units=km&destination=geo%3A44.49%2C11.34#top", "geo:44.49,11.34"},
        {"quorvel://navigate?destination=first&destination=second", "first"},
        {"quorvel://navigate?destination=Via+Roma", "Via+Roma"},  // "+" is not a space in a URL
        {"quorvel://Navigate?destination=x", std::nullopt},
        {"quorvel://navigate.example?destination=x", std::nullopt},
        {"quorvel:navigate?destination=x", std::nullopt},
        {"https://navigate?destination=x", std::nullopt},
        {"quorvel://navigate?place=x", std::nullopt},
        {"quorvel://navigate", std::nullopt},
        {"quorvel://navigate?destination", std::nullopt},
        {"quorvel://navigate?destination=", std::nullopt},
        {"quorvel://navigate?destination=%20%0A%20", std::nullopt},
        {"quorvel://navigate?destination=%ZZ", std::nullopt},
        {"quorvel://navigate?destination=%FF", std::nullopt},  // not UTF-8
        {"quorvel://navigate?destination=mailto%3Aa%40example.com", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto made = SharedDestination::initFromDeepLink(c.url);
        EXPECT_EQ(made ? std::optional(made->value) : std::nullopt, c.expected) << c.url;
    }
}

TEST(SharedDestination, EachOneGetsAFreshRandomId) {
    const auto first = SharedDestination::initFromShared({"Via Roma 3"}, {});
    const auto second = SharedDestination::initFromShared({"Via Roma 3"}, {});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->value, second->value);
    EXPECT_NE(first->id, second->id);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(*first, *first);

    const std::regex version4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(std::regex_match(qv::makeUuidV4(), version4));
}

}  // namespace
