// The server's identifiers in words; prose stays as it was written.

#include <gtest/gtest.h>

#include "app/model/ReadableText.h"

namespace qv::app {
namespace {

TEST(ReadableText, IdentifiersReadAsWordsAndProseStays) {
    struct Case {
        const char* field;
        const char* value;
        const char* readable;
    };
    const Case cases[] = {
        {"DetailedChargeState", "DetailedChargeStateDisconnected", "Disconnected"},
        {"DetailedChargeState", "Charging", "Charging"},
        {"", "asleep", "Asleep"},
        {"", "downloading_wifi_wait", "Downloading wifi wait"},
        {"", "Door2Open", "Door2 Open"},
        {"", "ABCDef", "ABCDef"},  // a run of capitals stays together
        {"", "_leading_", "Leading"},
        // the field's name is dropped only in front of a new word
        {"Charge", "Charged", "Charged"},
        {"Gear", "Gear", "Gear"},
        // prose, addresses and anything not an identifier are left alone
        {"", "Pariser Platz 1, Berlin", "Pariser Platz 1, Berlin"},
        {"", "iPhone of Alex", "iPhone of Alex"},
        {"", "Stra\u00dfe", "Stra\u00dfe"},
        {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(readableValue(c.field, c.value), c.readable) << c.value;
}

// A command's argument names as words in a sentence, never as code.
TEST(ReadableText, ArgumentNamesReadAsWords) {
    EXPECT_EQ(argumentWords("driver_temp"), "driver temp");
    EXPECT_EQ(argumentWords("limit_mph"), "limit mph");
    EXPECT_EQ(argumentWords("on"), "on");
    EXPECT_EQ(argumentWords("GPS_lat"), "GPS lat");  // an abbreviation keeps its capitals
    EXPECT_EQ(argumentWords(""), "");
}

}  // namespace
}  // namespace qv::app
