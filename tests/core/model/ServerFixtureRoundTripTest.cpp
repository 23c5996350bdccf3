// Every sample answer under tests/fixtures/server reads, writes back in table
// order without absent fields, and reads again to the same record.

#include <gtest/gtest.h>

#include <concepts>
#include <fstream>
#include <sstream>

#include "core/model/Access.h"
#include "core/model/AccessLog.h"
#include "core/model/Automation.h"
#include "core/model/CarRemoval.h"
#include "core/model/Dashboard.h"
#include "core/model/DriveDetail.h"
#include "core/model/Driving.h"
#include "core/model/Extras.h"
#include "core/model/FieldHistory.h"
#include "core/model/Geocode.h"
#include "core/model/NotifyRules.h"
#include "core/model/PushDevices.h"
#include "core/model/Storage.h"
#include "core/model/Streaming.h"
#include "core/model/Telemetry.h"
#include "core/model/TeslaAccounts.h"
#include "core/model/Tunnel.h"

namespace qv {
namespace {

Json readFixture(const std::string& name) {
    std::ifstream file(std::string(QUORVEL_FIXTURES) + "/server/" + name);
    if (!file) throw std::runtime_error("missing fixture " + name);
    std::stringstream text;
    text << file.rdbuf();
    return parseJson(text.str());
}

template <class T>
struct Element {
    using type = T;
};
template <class T>
struct Element<std::vector<T>> {
    using type = T;
};

// Reads, writes, reads again; returns what the first write gave.
template <class T>
Json writeRead(const Json& json) {
    T first = fromJson<T>(json);
    Json written = toJson(first);
    T second = fromJson<T>(written);
    EXPECT_EQ(dumpJson(toJson(second)), dumpJson(written));
    if constexpr (std::equality_comparable<typename Element<T>::type>) {
        EXPECT_TRUE(first == second);
    }
    return written;
}

struct FixtureCase {
    const char* fixture;
    const char* envelopeKey;  // the list inside an endpoint's envelope, or null
    Json (*roundTrip)(const Json&);
};

const FixtureCase kFixtureCases[] = {
    {"driving-5YJ3E7EB2NF000001.json", nullptr, writeRead<DrivingInfo>},
    {"driving-7SAYGDEE9PF000002.json", nullptr, writeRead<DrivingInfo>},
    {"extras-5YJ3E7EB2NF000001.json", nullptr, writeRead<Extras>},
    {"extras-7SAYGDEE9PF000002.json", nullptr, writeRead<Extras>},
    {"history-5YJ3E7EB2NF000001.json", nullptr, writeRead<HistoryResponse>},
    {"fields-5YJ3E7EB2NF000001.json", nullptr, writeRead<FieldsCatalog>},
    {"drive-1204.json", nullptr, writeRead<DriveDetail>},
    {"automations-5YJ3E7EB2NF000001.json", nullptr, writeRead<AutomationsResponse>},
    {"access.json", nullptr, writeRead<AccessResponse>},
    {"rules.json", nullptr, writeRead<RulesResponse>},
    {"tunnel-status.json", nullptr, writeRead<TunnelStatus>},
    {"tunnel-download.json", nullptr, writeRead<TunnelOpResult>},
    {"tunnel-login.json", nullptr, writeRead<TunnelLoginResult>},
    {"telemetry-status.json", nullptr, writeRead<TelemetryStatus>},
    {"telemetry-receiver.json", nullptr, writeRead<TelemetryReceiver>},
    {"telemetry-enable.json", nullptr, writeRead<TelemetryOpResult>},
    {"storage.json", nullptr, writeRead<StorageReport>},
    {"clear-history.json", nullptr, writeRead<ClearHistoryResult>},
    {"streaming.json", nullptr, writeRead<StreamingStatus>},
    {"access-log.json", nullptr, writeRead<AccessLogPage>},
    {"push-register.json", nullptr, writeRead<PushRegisterResponse>},
    {"push-devices.json", nullptr, writeRead<PushDevicesResponse>},
    {"push-test.json", nullptr, writeRead<PushTestResponse>},
    {"layout.json", nullptr, writeRead<DashboardLayout>},
    {"geocode.json", "results", writeRead<std::vector<GeocodeResult>>},
    {"places.json", "places", writeRead<std::vector<Place>>},
    {"car-removal.json", nullptr, writeRead<CarRemovalResult>},
    {"tesla-accounts.json", nullptr, writeRead<TeslaAccountsFull>},
    {"tesla-register.json", nullptr, writeRead<TeslaRegisterResult>},
    {"tesla-check.json", nullptr, writeRead<TeslaCheckResult>},
    {"tesla-connect.json", nullptr, writeRead<TeslaConnectResult>},
};

TEST(ServerFixtures, ReadWriteReadKeepsEveryFieldInTableOrder) {
    for (const auto& c : kFixtureCases) {
        SCOPED_TRACE(c.fixture);
        try {
            Json fixture = readFixture(c.fixture);
            if (c.envelopeKey) fixture = fixture.at(c.envelopeKey);
            // The fixtures hold their keys in table order (maps sorted) and no
            // unknown keys, so the writer must give them back as they are;
            // numbers compare by value (1200 equals 1200.0).
            EXPECT_EQ(c.roundTrip(fixture), fixture);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// The raw snapshot takes two keys of the latest-values answer and no more.
TEST(ServerFixtures, LatestRawFromTheLatestValuesAnswer) {
    Json latest = readFixture("latest-5YJ3E7EB2NF000001.json");
    auto raw = fromJson<LatestRaw>(latest);
    ASSERT_TRUE(raw.vehicle_data);
    EXPECT_EQ(toJson(raw),
              (Json{{"vehicle_data", latest["vehicle_data"]}, {"vehicle_data_ts", latest["vehicle_data_ts"]}}));
    EXPECT_EQ(encode(fromJson<LatestRaw>(readFixture("latest-7SAYGDEE9PF000002.json"))), "{}");
}

}  // namespace
}  // namespace qv
