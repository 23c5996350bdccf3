// The form rules as one table: what each kind of box takes, and the reason
// shown beside it for what it refuses.

#include <gtest/gtest.h>

#include "app/shared/FieldRules.h"

namespace qv::app::formrules {
namespace {

TEST(FieldRules, NumbersWithinTheirBoundsAndTheReasonForTheOthers) {
    struct Case {
        const char* typed;
        std::int64_t lowest, highest;
        std::optional<std::int64_t> value;
        const char* problem;
    };
    const Case whole[] = {
        {"10", 0, 10000, 10, ""},
        {"  42 ", 0, 10000, 42, ""},
        {"", 0, 10000, std::nullopt, ""},               // the box's own meaning
        {"-5", 0, 10000, std::nullopt, "At least 0."},  // below the lowest, not "not a number"
        {"-3", 0, 1440, std::nullopt, "At least 0."},
        {"99999999999", 0, 10000, std::nullopt, "At most 10,000."},  // refused, never cut down unsaid
        {"1e9", 0, 10000, std::nullopt, "At most 10,000."},
        {"12.5", 0, 10000, std::nullopt, "Whole numbers only."},
        {"ten", 0, 10000, std::nullopt, "Enter a whole number."},
        {"10 sessions", 0, 10000, std::nullopt, "Enter a whole number."},
    };
    for (const Case& c : whole) {
        SCOPED_TRACE(c.typed);
        const WholeNumber read = readWholeNumber(c.typed, c.lowest, c.highest);
        EXPECT_EQ(read.value, c.value);
        EXPECT_EQ(read.problem, c.problem);
    }

    struct FigureCase {
        const char* typed;
        double highest;
        std::optional<double> value;
        const char* problem;
    };
    const FigureCase figures[] = {
        {"0.35", 100, 0.35, ""},
        {"0,35", 100, std::nullopt, "Enter a number."},   // a comma reads only where the member's separator is one
        {"99999999", 100, std::nullopt, "At most 100."},  // a DC rate per kWh
        {"1e308", 1000, std::nullopt, "At most 1,000."},  // an API price per 1,000 calls
        {"99999999999", 1000000, std::nullopt, "At most 1,000,000."},  // a monthly credit
        {"-0.1", 100, std::nullopt, "At least 0."},
        {"inf", 100, std::nullopt, "Enter a number."},
    };
    for (const FigureCase& c : figures) {
        SCOPED_TRACE(c.typed);
        const Figure read = readFigure(c.typed, 0, c.highest);
        EXPECT_EQ(read.value, c.value);
        EXPECT_EQ(read.problem, c.problem);
    }
    EXPECT_EQ(readFigure("0,35", 0, 100, ',').value, 0.35);
}

TEST(FieldRules, AddressesAndHostNames) {
    const std::string notAnAddress = "Not an e-mail address \u2014 it looks like name@example.com.";
    const std::string notAHost = "Not a host name \u2014 letters, digits, dots and hyphens, like mail.example.com.";
    struct Case {
        const char* typed;
        std::string email;
        std::string host;
    };
    const Case cases[] = {
        {"", "", ""},
        {"alex@example.com", "", notAHost},
        {"  ops@mail.example.org ", "", notAHost},
        {"not-an-email", notAnAddress, ""},  // a fine host name, though
        {"@@@", notAnAddress, notAHost},
        {"a@b@example.com", notAnAddress, notAHost},
        {"alex@localhost", notAnAddress, notAHost},
        {"Alex <alex@example.com>", notAnAddress, notAHost},
        {"not a host!! /x", notAnAddress, notAHost},
        {"!!! bad host/", notAnAddress, notAHost},
        {"smtp.example.com", notAnAddress, ""},
        {"telemetry.example.com.", notAnAddress, ""},
        {"192.168.1.20", notAnAddress, ""},
        {"[2001:db8::1]", notAnAddress, ""},
        {"-bad-.example.com", notAnAddress, notAHost},
        {"https://car.example.com", notAnAddress, "Just the host name, without http:// or https://."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(emailProblem(c.typed), c.email);
        EXPECT_EQ(hostProblem(c.typed), c.host);
    }
}

}  // namespace
}  // namespace qv::app::formrules
