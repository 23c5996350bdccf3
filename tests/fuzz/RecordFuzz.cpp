// Feeds arbitrary bytes to every server record reader. Besides crashes and
// sanitizer reports it checks one property: whatever a reader accepts, the
// writer writes and the reader reads back to a record that writes the same.

// Server records of the account, settings, cars, history and administration.
#include "core/model/Account.h"
#include "core/model/Admin.h"
#include "core/model/ApiUsage.h"
#include "core/model/Assistant.h"
#include "core/model/Battery.h"
#include "core/model/Car.h"
#include "core/model/Charge.h"
#include "core/model/ChargingHistory.h"
#include "core/model/Command.h"
#include "core/model/Dashboard.h"
#include "core/model/Drain.h"
#include "core/model/Drive.h"
#include "core/model/Envelope.h"
#include "core/model/Event.h"
#include "core/model/Feed.h"
#include "core/model/Latest.h"
#include "core/model/Mail.h"
#include "core/model/Push.h"
#include "core/model/Search.h"
#include "core/model/ServerSettings.h"
#include "core/model/Tesla.h"
#include "core/model/User.h"
// Server records of the pages.
#include <cstddef>
#include <cstdint>
#include <string_view>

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
#include "core/model/PushDevices.h"
#include "core/model/Storage.h"
#include "core/model/Streaming.h"
#include "core/model/Telemetry.h"
#include "core/model/TeslaAccounts.h"
#include "core/model/Tunnel.h"

namespace qv {
namespace {

template <class... T>
struct RecordList {};

// Every record with a reader. A new record goes into this list.
using AllRecords = RecordList<
    // account, settings, cars, latest values
    AuthState, User, Summary, TeslaState, TeslaStateCalls, TeslaSetup, TeslaSetupCar, ServerSettings, SmtpInfo,
    ApnsInfo, AIStatus, AIUsage, AIUsageRow, AIUsageSpan, AIQuota, AIFabPos, DashboardLayout, Vehicle, VehicleLocation,
    AntiMoldSummary, FleetFix, AntiMoldStatus, AntiMoldPending, AntiMoldList, OkResponse, SparkPoint, Latest,
    FieldEntry, ChargeSessionStart, BatteryHealth, HealthPoint, DriveEfficiency, NominalInfo,
    // pages
    DrivingInfo, DrivingDestination, DrivingSession, DrivingConsumption, DrivingPeak, DrivingPackTemp, TrailPoint,
    Extras, ExtrasBlob, ExtrasFleetStatus, ExtrasFleetStatusInfo, HistoryResponse, HistoryPoint, FieldsCatalog,
    FieldMeta, LatestRaw, DrivePoint, Coord, Automation, Place, RulesResponse, RuleDef, NotifyPlan, AccessVehicle,
    AccessGrant, ShareLinkInfo, TeslaAccountCar, TeslaAccountFull, TeslaAccountsFull, TeslaRegisterResult,
    TeslaCheckResult, TeslaConnectResult, TunnelStatus, TunnelLogLine, TunnelOpResult, TunnelLoginResult,
    TelemetryStatus, TelemetryReceiver, TelemetryVin, TelemetryStreamInfo, TelemetryConfigEnvelope, TelemetryConfigData,
    TelemetryOpResult, StorageReport, StorageRows, AccessLogSize, StorageCar, ClearHistoryResult, StreamingStatus,
    StreamingCar, StreamingLastSwitch, AccessLogPage, AccessLogRow, AccessLogWho, AccessLogSummary, AccessLogTopIP,
    QVRankRow, PushRegisterResponse, PushDevice, PushDevicesResponse, PushChannelResult, PushTestResponse,
    GeocodeResult, CarRemovalResult, DriveDetail, AutomationsResponse, AccessResponse,
    // drives, charges, events, feed, search, administration, usage, commands, drain
    Drive, DrivesResponse, TripChange, ChargeSession, ChargesResponse, ChargeSessionFull, ChargingTotals,
    SiteTypeBucket, ChargingFull, AppEvent, EventsResponse, StateHistoryChange, StateHistoryResponse, FeedEvent,
    FeedPage, SearchGroup, SearchResponse, AdminUser, AdminUsersResponse, AccountDeletionStatus, AccountDeletionResult,
    ApiUsage, ApiUsageBucket, ApiUsagePerUser, ApiUsageRates, ApiUsageStreamingCar, ApiUsageStreaming, CommandSpec,
    CommandsResponse, DrainReport, DrainSide, DrainConsumers>;

// Derived values run over whatever was read; they must not fail either.
template <class T>
void derive(const T&) {}

void derive(const StorageReport& report) {
    for (const auto& car : report.cars.value_or(std::vector<StorageCar>{})) {
        (void)car.matchesSearch("e");
        (void)car.historyDays(1.8e12);
    }
}
void derive(const ClearHistoryResult& result) { (void)result.removedTotal(); }
void derive(const StreamingStatus& status) {
    for (const auto& car : status.cars.value_or(std::vector<StreamingCar>{})) {
        (void)StreamingStatus::profileLabel(car.current, status.profiles);
    }
}
void derive(const RulesResponse& rules) {
    (void)NotifyPlan::matchingPlanKey(rules.values.value_or(std::map<std::string, JSONValue>{}),
                                      rules.defs.value_or(std::vector<RuleDef>{}),
                                      rules.plans.value_or(std::vector<NotifyPlan>{}));
}
void derive(const GeocodeResult& hit) { (void)hit.id(); }

template <class T>
void exercise(const Json& json) {
    try {
        T first = fromJson<T>(json);
        derive(first);
        Json written = toJson(first);
        T second = fromJson<T>(written);
        if (dumpJson(toJson(second)) != dumpJson(written)) __builtin_trap();
    } catch (const DecodeError&) {
        // Rejecting input is the reader's right; anything else escaping is a finding.
    }
}

template <class... T>
void exerciseAll(const Json& json, RecordList<T...>) {
    (exercise<T>(json), ...);
}

}  // namespace
}  // namespace qv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::Json json;
    try {
        json = qv::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const qv::DecodeError&) {
        return 0;
    }
    qv::exerciseAll(json, qv::AllRecords{});
    return 0;
}
