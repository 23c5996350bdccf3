#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/services/share/SharedItems.h"
#include "app/services/share/SharedPlaceParsing.h"
#include "support/DecimalCommaLocale.h"
#include "support/TestHome.h"

namespace shared_place_parsing_test {

using namespace qv::app::share;
using Texts = std::vector<std::string>;

// A card as a phone's contacts program writes it: CRLF lines, a folded
// address, a group prefix with parameters, escapes and a second name.
constexpr const char* kPhoneCard =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "N:Tower;Eiffel;;;\r\n"
    "FN:Eiffel\r\n"
    "FN:Tour Eiffel\r\n"
    "item1.ADR;TYPE=work;TYPE=pref:;;Champ de Mars\\, 5 Avenue Anatole Fra\r\n"
    " nce;Paris;;75007;France\r\n"
    "item1.X-ABLabel:_$!<Work>!$_\r\n"
    "ADR;TYPE=home:;;Champ de Mars\\, 5 Avenue Anatole France;Paris;;75007;France\r\n"
    "URL:HTTPS://www.toureiffel.paris/\r\n"
    "URL;type=pref:https://www.toureiffel.paris/\r\n"
    "URL:ftp://files.example.org/\r\n"
    "item2.URL:www.example.org\r\n"
    "GEO:geo:48.8584,2.2945\r\n"
    "NOTE:no colon here is fine: it is ignored\r\n"
    "END:VCARD\r\n";

TEST(SharedPlaceParsing, PhoneCardGivesNameAddressLinkAndCoordinate) {
    EXPECT_EQ(destinationFromVCard(kPhoneCard),
              (Texts{"Tour Eiffel", "Champ de Mars, 5 Avenue Anatole France, Paris, 75007, France",
                     "HTTPS://www.toureiffel.paris/", "https://www.toureiffel.paris/", "48.8584,2.2945"}));
}

TEST(SharedPlaceParsing, CardLinesTheReaderSkips) {
    struct Case {
        const char* card;
        Texts expected;
    };
    const Case cases[] = {
        // Folding with a tab, LF-only lines, the older GEO form with a semicolon.
        {"BEGIN:VCARD\nFN:Caf\n\té Central\nGEO:48.2104;16.3653\nEND:VCARD\n", {"Café Central", "48.2104,16.3653"}},
        // A third GEO piece, a GEO that is not numbers, an ADR of empty parts.
        {"FN:A\nGEO:geo:1.5,2.5;u=10\nGEO:north,east\nADR:;;;;;;\n", {"A"}},
        // A line without a colon, an empty property, unknown properties.
        {"just some words\n:value\nTEL:+43 1 234\nFN: \t\n", {}},
        // An escaped semicolon stays inside its component; double backslash before n.
        {"ADR:;;Main St\\; Rear;Springfield\nFN:Back\\\\nslash\n", {"Back\\ slash", "Main St; Rear, Springfield"}},
        // A later GEO replaces an earlier one; blanks around pieces are trimmed.
        {"GEO:1,2\nGEO: 3.5 ; -4.25 \n", {"3.5,-4.25"}},
    };
    for (const Case& c : cases) EXPECT_EQ(destinationFromVCard(c.card), c.expected) << c.card;
}

TEST(SharedPlaceParsing, SplitAndUnescape) {
    EXPECT_EQ(splitVCardValue("", ';'), (Texts{""}));
    EXPECT_EQ(splitVCardValue("a;b;", ';'), (Texts{"a", "b", ""}));
    EXPECT_EQ(splitVCardValue("a\\;b;c\\", ';'), (Texts{"a\\;b", "c\\"}));
    EXPECT_EQ(unescapeVCardText("  Line\\none\\Ntwo\\, three\\; four \t"), "Line one two, three; four");
    EXPECT_EQ(unescapeVCardText("\\\\nx"), "\\ x");
}

TEST(SharedPlaceParsing, SizeAndEncodingLimits) {
    EXPECT_TRUE(plainTextItem(std::string(kSharedTextMaxBytes, 'a')));
    EXPECT_FALSE(plainTextItem(std::string(kSharedTextMaxBytes + 1, 'a')));
    EXPECT_FALSE(plainTextItem("caf\xc3"));       // cut in the middle of a character
    EXPECT_FALSE(plainTextItem("\xc0\xaf"));      // overlong "/"
    EXPECT_FALSE(plainTextItem("\xed\xa0\x80"));  // a surrogate
    EXPECT_EQ(plainTextItem("Café ☕ 🚗"), "Café ☕ 🚗");

    std::string card = "FN:Big\n";
    card.resize(kSharedCardMaxBytes, ' ');
    EXPECT_EQ(vCardItem(card), (Texts{"Big"}));
    card += ' ';
    EXPECT_TRUE(vCardItem(card).empty());
    EXPECT_TRUE(vCardItem("FN:Bad \xff byte\n").empty());
}

TEST(SharedPlaceParsing, GeoLinks) {
    struct Case {
        const char* link;
        Texts expected;
    };
    const Case cases[] = {
        {"geo:48.8584,2.2945", {"48.858400,2.294500"}},
        {"geo:48.8584,2.2945,35;crs=wgs84;u=12", {"48.858400,2.294500"}},
        {"geo:0,0?q=48.8584,2.2945(Eiffel%20Tower)", {"Eiffel Tower", "48.858400,2.294500"}},
        {"geo:0,0?q=1600+Amphitheatre+Parkway,+Mountain+View", {"1600 Amphitheatre Parkway, Mountain View"}},
        {"GEO:-33.8568,151.2153?z=17", {"-33.856800,151.215300"}},
        {"geo:0,0", {}},
        {"geo:91,10", {}},
        {"geo:north,south", {}},
        {"geo:0,0?q=%FF%FE", {}},
        {"https://example.org/?q=1,2", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(geoLinkTexts(c.link), c.expected) << c.link;
}

// Under a decimal-comma locale the coordinates once read as nothing (strtod
// stopped at the point) and were written with commas.
TEST(SharedPlaceParsing, NumbersReadAndWriteTheSameUnderADecimalCommaLocale) {
    const qv::test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(geoLinkTexts("geo:48.8584,2.2945"), (Texts{"48.858400,2.294500"}));
    EXPECT_EQ(geoLinkTexts("geo:0,0?q=48.8584,2.2945(Eiffel%20Tower)"), (Texts{"Eiffel Tower", "48.858400,2.294500"}));
    EXPECT_EQ(destinationFromVCard("FN:Tower\nGEO:48.8584;2.2945\n"), (Texts{"Tower", "48.8584,2.2945"}));
    EXPECT_EQ(mapLinkTexts("https://www.openstreetmap.org/?mlat=48.8584&mlon=2.2945"), (Texts{"48.858400,2.294500"}));
}

// A card's coordinate must place something on the globe, as a geo: link's must.
TEST(SharedPlaceParsing, ACardsCoordinateIsCheckedForRange) {
    const std::pair<const char*, Texts> cases[] = {
        {"GEO:123;456\n", {}},          {"GEO:91;0.5\n", {}},
        {"GEO:45;-181\n", {}},          {"GEO:0;0\n", {}},  // what a program writes for "no place"
        {"GEO:-90;180\n", {"-90,180"}}, {"GEO:geo:+48.85,2.29\n", {"+48.85,2.29"}},  // kept as written
    };
    for (const auto& [card, expected] : cases) EXPECT_EQ(destinationFromVCard(card), expected) << card;
}

// What another program hands over reaches the car as one line per place:
// control characters are dropped and line breaks become a space.
TEST(SharedPlaceParsing, ControlCharactersNeverReachTheCar) {
    const std::pair<std::string, std::string> cases[] = {
        {"Main St\r\n1", "Main St 1"},
        {"Main St\n1\r2\v3\f4\t5", "Main St 1 2 3 4 5"},
        {std::string("ev\0il", 5), "evil"},
        {"\x1b[31mred\x1b[0m\a", "[31mred[0m"},
        {"del\x7f", "del"},
        {"c1\xc2\x80\xc2\x9b", "c1"},       // U+0080 and CSI
        {"next\xc2\x85line", "next line"},  // NEL, a line break
        {"para\xe2\x80\xa9graph\xe2\x80\xa8", "para graph "},
        {"Café \xc2\xa0 ☕", "Café \xc2\xa0 ☕"},  // no-break space and others stay
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(withoutControlCharacters(text), expected) << text;

    const std::vector<SharedItem> items{
        {SharedKind::text, "Tour\r\nEiffel\x07", "text/plain"},
        {SharedKind::card, "FN:Tour\x1b Eiffel\nADR:;;Champ\x01 de Mars;Paris\n", "text/vcard"},
        {SharedKind::geo, "geo:0,0?q=48.8584,2.2945(Tour%0AEiffel%1B)", "x-scheme-handler/geo"},
    };
    const auto destination = destinationFrom(readSharedItems(items));
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination->value, "Tour Eiffel\n\nChamp de Mars, Paris\n\n48.858400,2.294500");
}

// Map links name their place in several ways; each form gives the label the
// link names (if any) and the coordinate, never the whole link.
TEST(SharedPlaceParsing, MapLinksReadAsPlaces) {
    const std::pair<const char*, Texts> cases[] = {
        {"https://www.openstreetmap.org/?mlat=48.8584&mlon=2.2945#map=17/48.8584/2.2945", {"48.858400,2.294500"}},
        {"https://www.openstreetmap.org/#map=17/48.8584/2.2945", {"48.858400,2.294500"}},
        {"https://openstreetmap.org/?mlat=91&mlon=2#map=17/48.8584/2.2945", {"48.858400,2.294500"}},
        {"https://maps.apple.com/?ll=48.8584,2.2945&q=Eiffel%20Tower", {"Eiffel Tower", "48.858400,2.294500"}},
        {"maps:?q=Eiffel+Tower&ll=48.8584,2.2945", {"Eiffel Tower", "48.858400,2.294500"}},
        {"https://www.google.com/maps?q=48.8584,2.2945", {"48.858400,2.294500"}},
        {"https://maps.google.de/?q=Tour+Eiffel,+Paris", {"Tour Eiffel, Paris"}},
        {"https://www.google.co.uk/maps/search/?api=1&query=48.8584%2C2.2945", {"48.858400,2.294500"}},
        {"https://www.google.com/maps/place/Eiffel+Tower/@48.8584,2.2945,17z/data=x", {"48.858400,2.294500"}},
        {"https://www.bing.com/maps?cp=48.8584~2.2945&lvl=17", {"48.858400,2.294500"}},
        {"HTTPS://WWW.OPENSTREETMAP.ORG/?MLAT=48.8584&MLON=2.2945", {"48.858400,2.294500"}},
        // Not map links, or naming no place: the link stays a link.
        {"https://www.google.com/search?q=48.8584,2.2945", {}},
        {"https://example.org/?ll=48.8584,2.2945", {}},
        {"https://openstreetmap.org.evil.example/?mlat=48.8584&mlon=2.2945", {}},
        {"https://www.openstreetmap.org/?mlat=0&mlon=0", {}},
        {"https://www.openstreetmap.org/", {}},
        {"geo:48.8584,2.2945", {}},
    };
    for (const auto& [link, expected] : cases) EXPECT_EQ(mapLinkTexts(link), expected) << link;

    const auto read = readArguments(
        {"https://www.openstreetmap.org/?mlat=48.8584&mlon=2.2945#map=17/48.8584/2.2945", "https://example.org/place"});
    const auto destination = destinationFrom(read);
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination->value, "48.858400,2.294500\n\nhttps://example.org/place");
}

TEST(SharedPlaceParsing, ArgumentsFoldIntoOneDestination) {
    qv::test::TestHome home;
    const auto dir = home.root() / "shared";
    std::filesystem::create_directories(dir);
    const auto cardFile = dir / "place.vcf";
    std::ofstream(cardFile) << kPhoneCard;
    const auto bigText = dir / "big.txt";
    std::ofstream(bigText) << std::string(kSharedTextMaxBytes + 1, 'x');

    const SharedRead read =
        readArguments({"geo:0,0?q=48.8584,2.2945(Tour Eiffel)", cardFile.string(), bigText.string(),
                       "ftp://nowhere.example/", "Meet at the tower", "https://www.toureiffel.paris/"});
    EXPECT_EQ(read.types, (Texts{"x-scheme-handler/geo", "text/vcard", "text/plain", "text/uri-list"}));
    const auto destination = destinationFrom(read);
    ASSERT_TRUE(destination);
    // The card's own name repeats the label; the same link twice is kept once.
    EXPECT_EQ(destination->value,
              "Tour Eiffel\n\n48.858400,2.294500\n\nChamp de Mars, 5 Avenue Anatole France, Paris, 75007, France\n\n"
              "HTTPS://www.toureiffel.paris/\n\nhttps://www.toureiffel.paris/\n\n48.8584,2.2945\n\nMeet at the tower");
    std::filesystem::remove_all(dir);
}

TEST(SharedPlaceParsing, ReadingIsBounded) {
    std::vector<SharedItem> items;
    for (int i = 0; i < 9; ++i) items.push_back({SharedKind::text, "place " + std::to_string(i), "text/plain"});
    const SharedRead read = readSharedItems(items);
    ASSERT_EQ(read.texts.size(), kSharedItemLimit);
    EXPECT_EQ(read.texts.back(), "place 7");

    const SharedRead late = readSharedItems(items, std::chrono::steady_clock::now());
    EXPECT_TRUE(late.texts.empty());
    EXPECT_TRUE(late.types.empty());

    // A pipe or a folder is never read as a file.
    EXPECT_FALSE(itemFromArgument("/dev/zero"));
    EXPECT_FALSE(itemFromArgument("file:///nonexistent/place.vcf"));
}

}  // namespace shared_place_parsing_test
