// The texts of one access-log row and of the line above the rows.

#include <gtest/gtest.h>

#include "app/access/AccessLogTexts.h"

namespace qv::app::pages::access {
namespace access_log_texts_test {

AccessLogRow row() {
    AccessLogRow made;
    made.ip = "192.0.2.1";
    made.method = "GET";
    made.path = "/";
    return made;
}

TEST(AccessLogTexts, CountAndAverageDuration) {
    struct Case {
        std::optional<double> n;
        std::optional<double> msSum;
        const char* count;
        const char* average;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "", "0 ms"},
        {1, 7, "", "7 ms"},
        {2, 5, "\u00d72", "3 ms"},
        {0, 5, "", "5 ms"},
        {4, 2, "\u00d74", "1 ms"},
        {3, 1e300, "\u00d73", ""},
    };
    for (const auto& c : cases) {
        auto r = row();
        r.n = c.n;
        r.ms_sum = c.msSum;
        EXPECT_EQ(countText(r), c.count);
        EXPECT_EQ(averageText(r), c.average);
    }
}

TEST(AccessLogTexts, StatusTones) {
    EXPECT_EQ(statusTone(399), StatusTone::neutral);
    EXPECT_EQ(statusTone(400), StatusTone::warning);
    EXPECT_EQ(statusTone(499), StatusTone::warning);
    EXPECT_EQ(statusTone(500), StatusTone::critical);
}

TEST(AccessLogTexts, WhoAndDevice) {
    auto r = row();
    EXPECT_EQ(whoLabel(r), "\u2014");
    r.link = 0;
    EXPECT_EQ(whoLabel(r), "\u2014");
    r.link = 12;
    EXPECT_EQ(whoLabel(r), "share link");
    r.user = AccessLogWho{};
    EXPECT_EQ(whoLabel(r), "\u2014");
    r.user->email = "sam@example.com";
    EXPECT_EQ(whoLabel(r), "sam@example.com");
    r.user->name = "Sam";
    EXPECT_EQ(whoLabel(r), "Sam");

    EXPECT_EQ(platformLabel(r), "\u2014");
    r.platform = "web-mobile";
    EXPECT_EQ(platformLabel(r), "Web \u00b7 phone");
    r.platform = "toaster";
    EXPECT_EQ(platformLabel(r), "toaster");
}

TEST(AccessLogTexts, TheStatusLineSaysOneThing) {
    EXPECT_EQ(logStatusLine(true, false, true), LogStatusLine::progress);
    EXPECT_EQ(logStatusLine(true, true, true), LogStatusLine::error);  // the error shows above the old rows
    EXPECT_EQ(logStatusLine(false, false, true), LogStatusLine::error);
    EXPECT_EQ(logStatusLine(false, false, false), LogStatusLine::nothingMatches);
    EXPECT_EQ(logStatusLine(true, true, false), LogStatusLine::none);
}

TEST(AccessLogTexts, ACountryWithoutAKeyIsTwoDashes) { EXPECT_EQ(countryOptionTitle(std::nullopt), "\u2014 \u2014"); }

}  // namespace access_log_texts_test
}  // namespace qv::app::pages::access
