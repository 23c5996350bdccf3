// Readers and writers of the administration records: people, usage, access log, automations, notification rules,
// storage, telemetry, Tesla accounts and the tunnel.

#include "core/model/Access.h"
#include "core/model/AccessLog.h"
#include "core/model/Admin.h"
#include "core/model/ApiUsage.h"
#include "core/model/Automation.h"
#include "core/model/CarRemoval.h"
#include "core/model/NotifyRules.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Share.h"
#include "core/model/Storage.h"
#include "core/model/Streaming.h"
#include "core/model/Telemetry.h"
#include "core/model/TeslaAccounts.h"
#include "core/model/Tunnel.h"

namespace qv {

QV_RECORD_CODEC(AdminUser)
QV_RECORD_CODEC(AdminUsersResponse)
QV_RECORD_CODEC(AccountDeletionStatus)
QV_RECORD_CODEC(AccountDeletionResult)
QV_RECORD_CODEC(ApiUsageBucket)
QV_RECORD_CODEC(ApiUsagePerUser)
QV_RECORD_CODEC(ApiUsageRates)
QV_RECORD_CODEC(ApiUsageStreamingCar)
QV_RECORD_CODEC(ApiUsageStreaming)
QV_RECORD_CODEC(ApiUsage)
QV_RECORD_CODEC(AccessGrant)
QV_RECORD_CODEC(ShareLinkInfo)
QV_RECORD_CODEC(AccessVehicle)
QV_RECORD_CODEC(AccessResponse)
QV_RECORD_CODEC(ShareAccessEntry)
QV_RECORD_CODEC(ShareLinkEntry)
QV_RECORD_CODEC(ShareInfo)
QV_RECORD_CODEC(ShareLinkCreated)
QV_RECORD_CODEC(AccessLogWho)
QV_RECORD_CODEC(AccessLogRow)
QV_RECORD_CODEC(AccessLogTopIP)
QV_RECORD_CODEC(QVRankRow)
QV_RECORD_CODEC(AccessLogSummary)
QV_RECORD_CODEC(AccessLogPage)
QV_RECORD_CODEC(Automation)
QV_RECORD_CODEC(Place)
QV_RECORD_CODEC(AutomationsResponse)
QV_RECORD_CODEC(RuleDef)
QV_RECORD_CODEC(NotifyPlan)
QV_RECORD_CODEC(RulesResponse)
QV_RECORD_CODEC(StorageRows)
QV_RECORD_CODEC(AccessLogSize)
QV_RECORD_CODEC(StorageCar)
QV_RECORD_CODEC(StorageReport)
QV_RECORD_CODEC(ClearHistoryResult)
QV_RECORD_CODEC(StreamingLastSwitch)
QV_RECORD_CODEC(StreamingCar)
QV_RECORD_CODEC(StreamingStatus)
QV_RECORD_CODEC(TelemetryReceiver)
QV_RECORD_CODEC(TelemetryStreamInfo)
QV_RECORD_CODEC(TelemetryConfigData)
QV_RECORD_CODEC(TelemetryConfigEnvelope)
QV_RECORD_CODEC(TelemetryVin)
QV_RECORD_CODEC(TelemetryStatus)
QV_RECORD_CODEC(TelemetryOpResult)
QV_RECORD_CODEC(TeslaAccountCar)
QV_RECORD_CODEC(TeslaAccountFull)
QV_RECORD_CODEC(TeslaAccountsFull)
QV_RECORD_CODEC(TeslaRegisterResult)
QV_RECORD_CODEC(TeslaCheckResult)
QV_RECORD_CODEC(TeslaConnectResult)
QV_RECORD_CODEC(TunnelLogLine)
QV_RECORD_CODEC(TunnelStatus)
QV_RECORD_CODEC(TunnelOpResult)
QV_RECORD_CODEC(TunnelLoginResult)
QV_RECORD_CODEC(CarRemovalResult)

}  // namespace qv
