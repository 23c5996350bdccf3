#pragma once
// Every server record with a reader, for the tests and the fuzzer that run
// all of them over the same bytes.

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

namespace qv::test {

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

}  // namespace qv::test
