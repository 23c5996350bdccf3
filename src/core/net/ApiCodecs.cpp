// Readers and writers of the answers that only the server client reads.

#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/ApiAnswers.h"
#include "core/net/EndpointRecords.h"

namespace qv {

QV_RECORD_CODEC(SignInAnswer)
QV_RECORD_CODEC(SparkAnswer)
QV_RECORD_CODEC(WatchCode)
QV_RECORD_CODEC(NotifyPlanAnswer)
QV_RECORD_CODEC(NotifySnoozeAnswer)
QV_RECORD_CODEC(ClearAccessLogResult)
QV_RECORD_CODEC(RatesApplyResult)
QV_RECORD_CODEC(GeocodeResults)
QV_RECORD_CODEC(PlaceList)

}  // namespace qv
