// Readers and writers of the account, settings and session records.

#include "core/model/Account.h"
#include "core/model/Assistant.h"
#include "core/model/Dashboard.h"
#include "core/model/Envelope.h"
#include "core/model/Mail.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Push.h"
#include "core/model/PushDevices.h"
#include "core/model/ServerSettings.h"
#include "core/model/SideData.h"
#include "core/model/Tesla.h"
#include "core/model/User.h"

namespace qv {

QV_RECORD_CODEC(AuthState)
QV_RECORD_CODEC(TeslaStateCalls)
QV_RECORD_CODEC(TeslaState)
QV_RECORD_CODEC(Summary)
QV_RECORD_CODEC(User)
QV_RECORD_CODEC(ServerSettings)
QV_RECORD_CODEC(AIUsageSpan)
QV_RECORD_CODEC(AIUsageRow)
QV_RECORD_CODEC(AIUsage)
QV_RECORD_CODEC(AIStatus)
QV_RECORD_CODEC(AIQuota)
QV_RECORD_CODEC(AIFabPos)
QV_RECORD_CODEC(TeslaSetupCar)
QV_RECORD_CODEC(TeslaSetup)
QV_RECORD_CODEC(SmtpInfo)
QV_RECORD_CODEC(ApnsInfo)
QV_RECORD_CODEC(PushRegisterResponse)
QV_RECORD_CODEC(PushDevice)
QV_RECORD_CODEC(PushDevicesResponse)
QV_RECORD_CODEC(PushChannelResult)
QV_RECORD_CODEC(PushTestResponse)
QV_RECORD_CODEC(OkResponse)
QV_RECORD_CODEC(EmptyObject)
QV_RECORD_CODEC(SparkPoint)
QV_RECORD_CODEC(DashboardLayout)
QV_RECORD_CODEC(SideData)

}  // namespace qv
