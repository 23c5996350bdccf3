// Reading rules of the server records that go beyond the plain table: the
// key-by-key tunnel status, the rounded telemetry port, and the failures that
// must travel outwards.

#include <gtest/gtest.h>

#include "core/model/Access.h"
#include "core/model/AccessLog.h"
#include "core/model/Automation.h"
#include "core/model/CarRemoval.h"
#include "core/model/DriveDetail.h"
#include "core/model/Driving.h"
#include "core/model/Extras.h"
#include "core/model/FieldHistory.h"
#include "core/model/Geocode.h"
#include "core/model/NotifyRules.h"
#include "core/model/OnDemandReader.h"
#include "core/model/PushDevices.h"
#include "core/model/Storage.h"
#include "core/model/Streaming.h"
#include "core/model/Telemetry.h"
#include "core/model/TeslaAccounts.h"
#include "core/model/Tunnel.h"

namespace qv {
namespace {

TEST(TunnelStatusReading, WrongTypesLeaveOnlyTheirFieldAbsent) {
    auto status = decode<TunnelStatus>(
        R"({"installed":"yes","version":2026,"state":"running","autostart":true,"url":null,"mode":["quick"]})");
    EXPECT_FALSE(status.installed);
    EXPECT_FALSE(status.version);
    EXPECT_FALSE(status.url);
    EXPECT_FALSE(status.mode);
    EXPECT_EQ(status.state, "running");
    EXPECT_EQ(status.autostart, true);
    EXPECT_EQ(encode(status), R"({"state":"running","autostart":true})");
    EXPECT_EQ(encode(decode<TunnelStatus>("{}")), "{}");
    EXPECT_THROW(decode<TunnelStatus>("[]"), DecodeError);
    EXPECT_THROW(decode<TunnelStatus>(R"("running")"), DecodeError);
}

TEST(TunnelStatusReading, LogInEitherShape) {
    struct Case {
        const char* log;
        std::optional<std::vector<std::string>> expected;
    };
    using Lines = std::vector<std::string>;
    const Case cases[] = {
        {R"(["a","b"])", Lines{"a", "b"}},
        {R"([{"ts":1,"text":"a"},{"ts":2},{"text":"c"},{"ts":3,"text":null}])", Lines{"a", "c"}},
        {"[]", Lines{}},
        {R"([{"text":5}])", std::nullopt},        // neither shape reads
        {R"(["a",{"text":"b"}])", std::nullopt},  // mixed shapes
        {R"("a")", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        auto status = decode<TunnelStatus>(std::string(R"({"state":"stopped","log":)") + c.log + "}");
        EXPECT_EQ(status.log, c.expected) << c.log;
        EXPECT_EQ(status.state, "stopped") << c.log;
        // Always written as texts, which read back the same.
        EXPECT_EQ(decode<TunnelStatus>(encode(status)).log, c.expected) << c.log;
    }
    EXPECT_EQ(encode(decode<TunnelStatus>(R"({"log":[]})")), R"({"log":[]})");
}

TEST(TunnelOpResultReading, StatusIsLenientButMustBeAnObject) {
    auto result = decode<TunnelOpResult>(R"({"ok":true,"status":{"state":3,"installed":true}})");
    EXPECT_EQ(result.ok, true);
    ASSERT_TRUE(result.status);
    EXPECT_FALSE(result.status->state);
    EXPECT_EQ(encode(result), R"({"ok":true,"status":{"installed":true}})");
    EXPECT_THROW(decode<TunnelOpResult>(R"({"status":"running"})"), DecodeError);
    EXPECT_THROW(decode<TunnelLoginResult>(R"({"ok":"true"})"), DecodeError);
    EXPECT_EQ(decode<TunnelLoginResult>(R"({"already":true})").already, true);
}

TEST(TelemetryStatusReading, PublicPortIsRoundedAndNeverFails) {
    struct Case {
        const char* port;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"8443", 8443},
        {"8443.0", 8443},
        {"8443.5", 8444},
        {"8443.7", 8444},
        {"-1.5", -2},
        {"0.49", 0},
        {"\"443\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"1e300", std::nullopt},  // beyond 64 bits
    };
    for (const auto& c : cases) {
        auto status = decode<TelemetryStatus>(std::string(R"({"hostname":"h","public_port":)") + c.port + "}");
        EXPECT_EQ(status.public_port, c.expected) << c.port;
        EXPECT_EQ(status.hostname, "h") << c.port;
    }
    EXPECT_EQ(encode(decode<TelemetryStatus>(R"({"public_port":8443.7})")), R"({"public_port":8444})");
    EXPECT_FALSE(decode<TelemetryStatus>("{}").public_port);
}

TEST(TelemetryStatusReading, OtherKeysStayStrict) {
    const char* failing[] = {
        R"({"field_count":"48"})",
        R"({"field_count":12.5})",
        R"({"vins":[{"vin":"A"},{"name":"no vin"}]})",
        R"({"receiver":{"port":"4443"}})",
        R"({"vins":[{"vin":"A","config":{"data":{"fields":"48"}}}]})",
        "[]",
    };
    for (const char* json : failing) EXPECT_THROW(decode<TelemetryStatus>(json), DecodeError) << json;
    EXPECT_EQ(encode(decode<TelemetryVin>(R"({"vin":"5YJ3E7EB2NF000001"})")), R"({"vin":"5YJ3E7EB2NF000001"})");
}

template <class T>
std::string readAs(const char* json) {
    return encode(decode<T>(json));
}

// Answers that must not read, with the place the error names.
TEST(ServerRecordReading, FailuresTravelOutwards) {
    struct Case {
        const char* json;
        std::string (*read)(const char*);
        const char* message;
    };
    const Case cases[] = {
        {R"({"trail":[{"ts":1},{"breakBefore":1}]})", readAs<DrivingInfo>,
         "DrivingInfo.trail[1].breakBefore: expected a boolean, found a number"},
        {R"({"drive":{"id":12.5}})", readAs<DrivingInfo>, "DrivingInfo.drive.id: expected a whole number, found 12.5"},
        {R"({"destination":"home"})", readAs<DrivingInfo>,
         "DrivingInfo.destination: expected an object, found a string"},
        {R"({"fleet_status":{"data":true}})", readAs<Extras>,
         "Extras.fleet_status.data: expected an object, found a boolean"},
        {R"({"warranty":{"ts":"today"}})", readAs<Extras>, "Extras.warranty.ts: expected a number, found a string"},
        {R"({"points":[{"ts":"1"}]})", readAs<HistoryResponse>,
         "HistoryResponse.points[0].ts: expected a number, found a string"},
        {R"({"Location":{},"VehicleSpeed":3})", readAs<DrivePoint>, "DrivePoint.ts: required key is missing"},
        {R"({"ts":"1700000000000"})", readAs<DrivePoint>, "DrivePoint.ts: expected a number, found a string"},
        {R"({"ts":1,"Location":{"breakBefore":"no"}})", readAs<DrivePoint>,
         "DrivePoint.Location.breakBefore: expected a boolean, found a string"},
        {R"({"id":3.5})", readAs<Automation>, "Automation.id: expected a whole number, found 3.5"},
        {R"({"name":"Home"})", readAs<Place>, "Place.id: required key is missing"},
        {R"({"values":[1]})", readAs<RulesResponse>, "RulesResponse.values: expected an object, found an array"},
        {R"({"defs":[{"label":"x"}]})", readAs<RulesResponse>, "RulesResponse.defs[0].key: required key is missing"},
        {R"({"plans":[{"key":5}]})", readAs<RulesResponse>,
         "RulesResponse.plans[0].key: expected a string, found a number"},
        {R"({"vehicles":[{"vin":"V","access":[{"level":"control"}]}]})", readAs<AccessResponse>,
         "AccessResponse.vehicles[0].access[0].user_id: required key is missing"},
        {R"({"users":[{"email":"a@example.com"}]})", readAs<AccessResponse>,
         "AccessResponse.users[0].id: required key is missing"},
        {R"({"places":[{"name":"Home"}]})", readAs<AutomationsResponse>,
         "AutomationsResponse.places[0].id: required key is missing"},
        {R"({"automations":[{"trigger":[]}]})", readAs<AutomationsResponse>,
         "AutomationsResponse.automations[0].trigger: expected an object, found an array"},
        {R"({"points":[{"ts":1},{"VehicleSpeed":3}]})", readAs<DriveDetail>,
         "DriveDetail.points[1].ts: required key is missing"},
        {R"({"drive":{"vin":"V"}})", readAs<DriveDetail>, "DriveDetail.drive.id: required key is missing"},
        {R"({"vin":"V","dashboard_shown":1})", readAs<AccessVehicle>,
         "AccessVehicle.dashboard_shown: expected a boolean, found a number"},
        {R"({"vin":"V","shares":[{"vin":"V"}]})", readAs<AccessVehicle>,
         "AccessVehicle.shares[0].token: required key is missing"},
        {R"({"id":3})", readAs<TeslaConnectResult>, "TeslaConnectResult.path: required key is missing"},
        {R"({"accounts":[{"cars":[{"name":"Midnight"}]}]})", readAs<TeslaAccountsFull>,
         "TeslaAccountsFull.accounts[0].cars[0].vin: required key is missing"},
        {R"({"accounts":[{"scopes":["openid",3]}]})", readAs<TeslaAccountsFull>,
         "TeslaAccountsFull.accounts[0].scopes[1]: expected a string, found a number"},
        {R"({"calls":{"today":1.5}})", readAs<TeslaAccountFull>,
         "TeslaAccountFull.calls.today: expected a whole number, found 1.5"},
        {R"({"cars":[{"vin":"V","telemetry":"12"}]})", readAs<StorageReport>,
         "StorageReport.cars[0].telemetry: expected a number, found a string"},
        {"{}", readAs<StorageCar>, "StorageCar.vin: required key is missing"},
        {R"({"removed":{"drives":"12"}})", readAs<ClearHistoryResult>,
         "ClearHistoryResult.removed.drives: expected a number, found a string"},
        {R"({"storage":[]})", readAs<ClearHistoryResult>,
         "ClearHistoryResult.storage: expected an object, found an array"},
        {R"({"profiles":{"drive":"1"}})", readAs<StreamingStatus>,
         "StreamingStatus.profiles.drive: expected a number, found a string"},
        {R"({"cars":[{"name":"Midnight"}]})", readAs<StreamingStatus>,
         "StreamingStatus.cars[0].vin: required key is missing"},
        {R"({"from":1})", readAs<AccessLogPage>, "AccessLogPage.rows: required key is missing"},
        {R"({"rows":[{"id":1,"ts":1,"ip":"a","method":"GET","path":"/","status":"200"}]})", readAs<AccessLogPage>,
         "AccessLogPage.rows[0].status: expected a whole number, found a string"},
        {R"({"rows":[{"id":1,"ts":1,"ip":"a","method":"GET","path":"/","status":200,"user_id":1.5}]})",
         readAs<AccessLogPage>, "AccessLogPage.rows[0].user_id: expected a whole number, found 1.5"},
        {R"({"rows":[],"summary":{"topIPs":[{"n":3}]}})", readAs<AccessLogPage>,
         "AccessLogPage.summary.topIPs[0].k: required key is missing"},
        {R"({"devices":[{"kind":"apple"}]})", readAs<PushDevicesResponse>,
         "PushDevicesResponse.devices[0].id: required key is missing"},
        {R"({"devices":2.5})", readAs<PushRegisterResponse>,
         "PushRegisterResponse.devices: expected a whole number, found 2.5"},
        {R"({"lon":13.4})", readAs<GeocodeResult>, "GeocodeResult.lat: required key is missing"},
        {R"({"lat":"52.5","lon":13.4})", readAs<GeocodeResult>, "GeocodeResult.lat: expected a number, found a string"},
        {R"({"history_deleted":1})", readAs<CarRemovalResult>,
         "CarRemovalResult.history_deleted: expected a boolean, found a number"},
        {R"({"removed":["V",2]})", readAs<CarRemovalResult>,
         "CarRemovalResult.removed[1]: expected a string, found a number"},
    };
    for (const auto& c : cases) {
        try {
            c.read(c.json);
            ADD_FAILURE() << c.json << " read";
        } catch (const DecodeError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.json;
        }
    }
}

TEST(ServerRecordReading, OptionalValuesAndEmptyLists) {
    // Absent and empty lists are different values and write differently.
    EXPECT_EQ(encode(decode<DrivingInfo>(R"({"trail":[]})")), R"({"trail":[]})");
    EXPECT_EQ(encode(decode<DrivingInfo>(R"({"trail":null})")), "{}");
    EXPECT_EQ(encode(decode<AccessVehicle>(R"({"vin":"V","access":[]})")), R"({"vin":"V","access":[]})");
    EXPECT_EQ(encode(decode<CarRemovalResult>(R"({"removed":[]})")), R"({"removed":[]})");
    EXPECT_EQ(encode(decode<AccessLogPage>(R"({"rows":[]})")), R"({"rows":[]})");
    EXPECT_EQ(encode(decode<StreamingStatus>(R"({"profiles":{}})")), R"({"profiles":{}})");
    EXPECT_EQ(encode(decode<FieldsCatalog>(R"({"catalog":{}})")), R"({"catalog":{}})");

    for (auto read : {readAs<DriveDetail>, readAs<AutomationsResponse>, readAs<AccessResponse>, readAs<Extras>,
                      readAs<DrivingInfo>, readAs<StorageReport>, readAs<PushDevicesResponse>}) {
        EXPECT_EQ(read("{}"), "{}");
    }

    // Free-form values read as sent, of any type; null leaves them absent.
    for (const char* location : {R"({"latitude":1})", R"("garage")", "[1,2]"}) {
        auto info = decode<DrivingInfo>(std::string(R"({"location":)") + location + "}");
        ASSERT_TRUE(info.location) << location;
        EXPECT_EQ(toJson(*info.location), parseJson(location));
    }
    for (const char* claimable : {"true", "3", R"("once")"}) {
        auto link = decode<ShareLinkInfo>(std::string(R"({"token":"t","claimable":)") + claimable + "}");
        EXPECT_EQ(encode(link), std::string(R"({"token":"t","claimable":)") + claimable + "}");
    }
    EXPECT_FALSE(decode<ShareLinkInfo>(R"({"token":"t","claimable":null})").claimable);
    EXPECT_EQ(decode<ShareLinkInfo>(R"({"token":"t","claims":2})").claims, 2.0);
    auto condition =
        R"({"vin":"V","conditions":[{"field":"BatteryLevel","op":"<","value":[20,{"unit":"%"}]}],"actions":[]})";
    EXPECT_EQ(encode(decode<Automation>(condition)), condition);
    EXPECT_EQ(decode<Extras>(R"({"fleet_status":{"data":null,"ts":5}})").fleet_status->data, std::nullopt);
    EXPECT_EQ(encode(decode<Extras>(R"({"warranty":{"ts":5}})")), R"({"warranty":{"ts":5.0}})");

    // A point keeps `t` and `ts` apart, as sent.
    auto point = decode<HistoryPoint>(R"({"t":5,"v":"on"})");
    EXPECT_EQ(point.t, 5.0);
    EXPECT_FALSE(point.ts);
    EXPECT_EQ(encode(point), R"({"t":5.0,"v":"on"})");

    // A drive point's signal keys keep their capitals.
    EXPECT_FALSE(decode<DrivePoint>(R"({"ts":1,"vehicleSpeed":3})").VehicleSpeed);
    EXPECT_EQ(encode(decode<DrivePoint>(R"({"ts":1,"Location":{}})")), R"({"ts":1.0,"Location":{}})");

    // Whole numbers may come as 3.0; counts that are numbers take fractions.
    EXPECT_EQ(decode<AccessLogRow>(R"({"id":4.0,"ts":1,"n":2.5,"ip":"a","method":"GET","path":"/","status":200})").id,
              4);
    EXPECT_EQ(decode<StorageCar>(R"({"vin":"V","telemetry":1e15})").telemetry, 1e15);
    EXPECT_EQ(
        decode<AccessLogRow>(R"({"id":1,"ts":1,"ip":"a","method":"GET","path":"/","status":200,"user":null})").user,
        std::nullopt);
    EXPECT_EQ(encode(decode<TeslaConnectResult>(R"({"id":3,"path":"/p","extra":1})")), R"({"id":3,"path":"/p"})");
}

TEST(RuleDefReading, DefaultValueLivesUnderTheKeyDefault) {
    auto def = decode<RuleDef>(R"({"default":5,"key":"lowBattery"})");
    ASSERT_TRUE(def.defaultValue);
    EXPECT_EQ(*def.defaultValue, JSONValue::number(5));
    EXPECT_EQ(encode(def), R"({"key":"lowBattery","default":5})");
    EXPECT_FALSE(decode<RuleDef>(R"({"key":"k","defaultValue":5})").defaultValue);
    EXPECT_EQ(encode(decode<RuleDef>(R"({"key":"k","default":null})")), R"({"key":"k"})");
    // "default" goes last, after `suggest`.
    EXPECT_EQ(encode(decode<RuleDef>(R"({"default":true,"suggest":2,"unit":"bar","key":"k"})")),
              R"({"key":"k","unit":"bar","suggest":2.0,"default":true})");
}

}  // namespace
}  // namespace qv
