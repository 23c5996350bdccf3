#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Latest.h"
#include "core/model/ServerSettings.h"
#include "core/model/Fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

// Reads a fixture as T, writes it, reads the result again. The fixtures hold
// every key in table order without nulls (free-form maps sorted by key), so a
// faithful writer gives back the fixture itself: same keys, same order.
struct RoundTrip {
    std::string file;
    std::function<void(const Json&)> check;
};

template <class T>
RoundTrip roundTrip(std::string file) {
    return {std::move(file), [](const Json& original) {
                T first = fromJson<T>(original);
                Json written = toJson(first);
                EXPECT_EQ(written, original) << "written: " << written.dump(2);
                T second = fromJson<T>(written);
                EXPECT_EQ(second, first);
                EXPECT_EQ(toJson(second), written);
            }};
}

std::vector<RoundTrip> roundTrips() {
    return {
        roundTrip<AuthState>("auth.json"),
        roundTrip<Summary>("summary.json"),
        roundTrip<ServerSettings>("settings.json"),
        roundTrip<Latest>("latest-5YJ3E7EB2NF000001.json"),
        roundTrip<Latest>("latest-7SAYGDEE9PF000002.json"),
        roundTrip<BatteryHealth>("battery-5YJ3E7EB2NF000001.json"),
        roundTrip<BatteryHealth>("battery-7SAYGDEE9PF000002.json"),
    };
}

TEST(FixtureRoundTrip, ReadWriteReadKeepsEveryFieldInOrder) {
    for (const auto& trip : roundTrips()) {
        SCOPED_TRACE(trip.file);
        try {
            trip.check(test::fixture(trip.file));
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

}  // namespace
}  // namespace qv
