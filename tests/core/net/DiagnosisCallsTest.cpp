// The diagnosis history's request paths: every value from data is encoded,
// times go out as whole milliseconds, and a VIN that is no VIN goes nowhere.

#include <gtest/gtest.h>

#include <string>

#include "core/net/APIError.h"
#include "core/net/DiagnosisCalls.h"

namespace qv {
namespace diagnosis_calls_test {

constexpr const char* kCar = "5YJ3E7EB2NF000001";

TEST(DiagnosisPaths, EncodeEveryValue) {
    const std::string car = kCar;
    struct Case {
        const char* what;
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        // The commas of the lists are the server's separators, which the query encoder keeps.
        {"events", diagnosisEventsPath(car, 1'700'000'000'123.9),
         "/api/app/events?vin=" + car +
             "&from=1700000000123&limit=200&kinds=alert,automation,app&severities=warning,serious,critical"},
        {"history of a plain field", fieldHistoryPath(car, "ModuleTempMax", 1000.7, 120),
         "/api/app/history?vin=" + car + "&field=ModuleTempMax&from=1000&buckets=120"},
        // A field name is data: it must not add a query item of its own.
        {"history of a field with query characters", fieldHistoryPath(car, "a&b=c d", 0, 0),
         "/api/app/history?vin=" + car + "&field=a%26b%3Dc%20d&from=0"},
        {"recent events", recentEventsPath(car, 200), "/api/app/events?limit=200&vin=" + car},
        // The week of states runs up to now: no end is sent.
        {"states", diagnosisStatesPath(car, 1'700'000'000'999.9),
         "/api/app/state_history?vin=" + car + "&from=1700000000999"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.path, c.expected) << c.what;
}

TEST(DiagnosisPaths, RefuseAVinThatIsNoVin) {
    EXPECT_THROW(diagnosisEventsPath("VIN&x=1", 0), APIError);
    EXPECT_THROW(fieldHistoryPath("../admin", "ModuleTempMax", 0, 0), APIError);
    EXPECT_THROW(recentEventsPath("", 200), APIError);
    EXPECT_THROW(diagnosisStatesPath("5YJ3E7EB2NF00000/", 0), APIError);
}

}  // namespace diagnosis_calls_test
}  // namespace qv
