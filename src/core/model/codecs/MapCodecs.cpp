// Readers and writers of the period route records.

#include "core/model/HistoryRoutes.h"
#include "core/model/OnDemandReader.h"

namespace qv {

QV_RECORD_CODEC(HistoryCoordinate)
QV_RECORD_CODEC(HistoryRoute)
QV_RECORD_CODEC(HistoryRoutesPage)

}  // namespace qv
