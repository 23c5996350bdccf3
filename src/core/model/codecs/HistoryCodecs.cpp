// Readers and writers of the drive, charge, event and drain history records.

#include "core/model/Charge.h"
#include "core/model/ChargingHistory.h"
#include "core/model/Drain.h"
#include "core/model/Drive.h"
#include "core/model/DriveDetail.h"
#include "core/model/Event.h"
#include "core/model/Feed.h"
#include "core/model/OnDemandReader.h"

namespace qv {

QV_RECORD_CODEC(Drive)
QV_RECORD_CODEC(DrivesResponse)
QV_RECORD_CODEC(TripChange)
QV_RECORD_CODEC(Coord)
QV_RECORD_CODEC(DrivePoint)
QV_RECORD_CODEC(DriveDetail)
QV_RECORD_CODEC(ChargeSession)
QV_RECORD_CODEC(ChargesResponse)
QV_RECORD_CODEC(ChargeSessionFull)
QV_RECORD_CODEC(ChargingTotals)
QV_RECORD_CODEC(SiteTypeBucket)
QV_RECORD_CODEC(ChargingFull)
QV_RECORD_CODEC(AppEvent)
QV_RECORD_CODEC(EventsResponse)
QV_RECORD_CODEC(StateHistoryChange)
QV_RECORD_CODEC(StateHistoryResponse)
QV_RECORD_CODEC(FeedEvent)
QV_RECORD_CODEC(FeedPage)
QV_RECORD_CODEC(DrainSide)
QV_RECORD_CODEC(DrainConsumers)
QV_RECORD_CODEC(DrainReport)

}  // namespace qv
