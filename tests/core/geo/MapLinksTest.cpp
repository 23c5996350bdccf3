#include "core/geo/MapFraming.h"
#include "core/geo/MapLinks.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

using namespace qv::geo;

TEST(MapLinks, CoordinateText) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{52.52, "52.52"}, {13.0, "13.0"}, {-0.5, "-0.5"}, {0.00001, "1e-05"},
                                          {13.405, "13.405"}, {0.1 + 0.2, "0.30000000000000004"}})
        EXPECT_EQ(coordinateText(c.value), c.text);
}

TEST(MapLinks, Addresses) {
    EXPECT_EQ(pinLink({52.52, 13.405}), "https://www.openstreetmap.org/?mlat=52.52&mlon=13.405#map=17/52.52/13.405");
    EXPECT_EQ(directionsLink({52.52, 13.0}),
              "https://www.openstreetmap.org/directions?engine=fossgis_osrm_car&to=52.52%2C13.0");
    // Spaces, non-ASCII letters, and the characters that would start another
    // query item or a fragment are all encoded.
    EXPECT_EQ(placeLink({48.1, 11.5}, "Café & Laden=1 #2"),
              "https://www.openstreetmap.org/search?query=Caf%C3%A9%20%26%20Laden%3D1%20%232#map=17/48.1/11.5");
    EXPECT_EQ(placeLink({48.1, 11.5}, ""), pinLink({48.1, 11.5}));
    for (const Coordinate bad : {Coordinate{std::nan(""), 1}, Coordinate{95, 0}, Coordinate{0, -181}}) {
        EXPECT_FALSE(pinLink(bad));
        EXPECT_FALSE(directionsLink(bad));
        EXPECT_FALSE(placeLink(bad, "x"));
    }
}

TEST(MapFraming, PictureKeys) {
    const CoordinateRegion region{{52.52, 13.405}, {0.01, 0.01}};
    EXPECT_EQ(mapPictureKey(region, 320, 170, 2, true, "map"), "52.52000,13.40500,0.0100,0.0100,320x170@2,1,map");
    // Beyond five decimals two places share a picture.
    EXPECT_EQ(mapPictureKey({{52.520001, 13.4050004}, {0.01, 0.01}}, 320, 170, 2, true, "map"),
              mapPictureKey(region, 320, 170, 2, true, "map"));
    // Size, scale, scheme and style each make a different picture.
    EXPECT_NE(mapPictureKey(region, 320, 171, 2, true, "map"), mapPictureKey(region, 320, 170, 2, true, "map"));
    EXPECT_NE(mapPictureKey(region, 320, 170, 1, true, "map"), mapPictureKey(region, 320, 170, 2, true, "map"));
    EXPECT_NE(mapPictureKey(region, 320, 170, 2, false, "map"), mapPictureKey(region, 320, 170, 2, true, "map"));
    EXPECT_NE(mapPictureKey(region, 320, 170, 2, true, "satellite"), mapPictureKey(region, 320, 170, 2, true, "map"));
    // A process locale with a decimal comma must not change the key.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(mapPictureKey(region, 320, 170, 2, false, "map"), "52.52000,13.40500,0.0100,0.0100,320x170@2,0,map");
    if (previous) std::setlocale(LC_NUMERIC, "C");
}

TEST(MapFraming, RouteEndsAndStartingCamera) {
    const Coordinate a{48.1, 11.5}, b{48.2, 11.6};
    struct Case {
        const char* name;
        std::vector<Coordinate> route;
        std::optional<Coordinate> start, end;
        std::optional<Coordinate> shownStart, shownEnd;
    };
    const std::vector<Case> cases{
        {"route", {a, b}, std::nullopt, std::nullopt, a, b},
        {"one position", {a}, std::nullopt, std::nullopt, a, std::nullopt},
        {"round trip", {a, b, a}, std::nullopt, std::nullopt, a, std::nullopt},
        // The last decimal differs: that is another place.
        {"almost round", {a, b, {48.1, 11.500001}}, std::nullopt, std::nullopt, a, Coordinate{48.1, 11.500001}},
        {"ends only", {}, a, b, a, b},
        {"end only", {}, std::nullopt, b, std::nullopt, b},
        {"route wins over ends", {a}, b, b, a, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteEnds ends = routeEnds(c.route, c.start, c.end);
        EXPECT_EQ(ends.start, c.shownStart);
        EXPECT_EQ(ends.end, c.shownEnd);
    }
    EXPECT_FALSE(routeCameraStart(std::vector<Coordinate>{a, b}, std::nullopt).region);
    const auto one = routeCameraStart(std::vector<Coordinate>{a}, b).region;
    ASSERT_TRUE(one);
    EXPECT_EQ(one->center, a);
    EXPECT_DOUBLE_EQ(one->span.latitudeDelta, 0.02);
    EXPECT_EQ(routeCameraStart({}, b).region->center, b);
    EXPECT_FALSE(routeCameraStart({}, std::nullopt).region);
}
