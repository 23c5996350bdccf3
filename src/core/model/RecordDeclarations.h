#pragma once
// The records by name only, for headers that pass them along without reading
// them: a unit that builds, reads or looks into a record includes its own
// header. Grouped by the header that defines them.

namespace qv {

// Access.h, AccessLog.h, Admin.h, ApiUsage.h, Streaming.h
struct AccessResponse;
struct AccessLogPage;
struct ShareInfo;
struct AdminUser;
struct ApiUsage;
struct StreamingStatus;
// Account.h, User.h, ServerSettings.h, Dashboard.h
struct AuthState;
struct Summary;
struct User;
struct ServerSettings;
struct DashboardLayout;
// Automation.h, Command.h, Search.h
struct Automation;
struct Place;
struct CommandSpec;
struct SearchResponse;
// Car.h, CarRemoval.h, Battery.h, Driving.h, Extras.h, Latest.h
struct Vehicle;
struct FleetFix;
struct AntiMoldStatus;
struct CarRemovalResult;
struct BatteryHealth;
struct DrivingInfo;
struct Extras;
struct Latest;
// Charge.h, ChargingHistory.h, Drain.h, Drive.h, DriveDetail.h
struct ChargeSession;
struct ChargingFull;
struct DrainReport;
struct Drive;
struct TripChange;
struct DriveDetail;
// Event.h, Feed.h, FieldHistory.h, Geocode.h, Storage.h
struct AppEvent;
struct StateHistoryResponse;
struct FieldsCatalog;
struct HistoryResponse;
struct LatestRaw;
struct GeocodeResult;
struct StorageReport;
struct ClearHistoryResult;
// PushDevices.h, Telemetry.h, TeslaAccounts.h, Tunnel.h
struct PushRegisterResponse;
struct PushDevicesResponse;
struct PushTestResponse;
struct TelemetryStatus;
struct TelemetryOpResult;
struct TelemetryReceiver;
struct TeslaAccountsFull;
struct TeslaConnectResult;
struct TeslaRegisterResult;
struct TeslaCheckResult;
struct TunnelStatus;
struct TunnelOpResult;
struct TunnelLoginResult;

}  // namespace qv
