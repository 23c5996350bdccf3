#include <gtest/gtest.h>

#include <functional>

#include "core/model/Account.h"
#include "core/model/Admin.h"
#include "core/model/ApiUsage.h"
#include "core/model/Battery.h"
#include "core/model/Charge.h"
#include "core/model/ChargingHistory.h"
#include "core/model/Command.h"
#include "core/model/Drain.h"
#include "core/model/Drive.h"
#include "core/model/Event.h"
#include "core/model/Feed.h"
#include "core/model/Fixtures.h"
#include "core/model/Latest.h"
#include "core/model/Search.h"
#include "core/model/ServerSettings.h"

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

// For a record that reads only part of the answer: a second round trip
// changes nothing more.
template <class T>
RoundTrip narrowing(std::string file) {
    return {std::move(file) + " (short record)", [](const Json& original) {
                T first = fromJson<T>(original);
                Json written = toJson(first);
                EXPECT_NE(written, original);
                EXPECT_EQ(fromJson<T>(written), first);
                EXPECT_EQ(toJson(fromJson<T>(written)), written);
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
        roundTrip<DrivesResponse>("drives.json"),
        roundTrip<TripChange>("trip-change.json"),
        roundTrip<ChargingFull>("charging.json"),
        roundTrip<FeedPage>("events.json"),
        roundTrip<StateHistoryResponse>("state-history-5YJ3E7EB2NF000001.json"),
        roundTrip<StateHistoryResponse>("state-history-7SAYGDEE9PF000002.json"),
        roundTrip<AdminUsersResponse>("users.json"),
        roundTrip<AccountDeletionStatus>("account-deletion.json"),
        roundTrip<AccountDeletionResult>("account-deletion-result.json"),
        roundTrip<ApiUsage>("usage.json"),
        roundTrip<CommandsResponse>("commands.json"),
        roundTrip<SearchResponse>("search.json"),
        roundTrip<DrainReport>("drain-5YJ3E7EB2NF000001.json"),
        roundTrip<DrainReport>("drain-7SAYGDEE9PF000002.json"),
        // One endpoint answers both the short and the full records; the short
        // ones keep only their own keys.
        narrowing<ChargesResponse>("charging.json"),
        narrowing<EventsResponse>("events.json"),
    };
}

TEST(FixtureRoundTrip, ReadWriteReadKeepsEveryFieldInOrder) {
    for (const auto& trip : roundTrips()) {
        SCOPED_TRACE(trip.file);
        try {
            trip.check(test::fixture(trip.file.substr(0, trip.file.find(' '))));
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

}  // namespace
}  // namespace qv
