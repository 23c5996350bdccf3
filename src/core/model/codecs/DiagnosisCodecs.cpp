// Readers and writers of the diagnosis history record.

#include "core/model/DiagnosisHistory.h"
#include "core/model/OnDemandReader.h"

namespace qv {

QV_RECORD_CODEC(DiagnosisVersionPoint)
QV_RECORD_CODEC(DiagnosisSocPoint)
QV_RECORD_CODEC(DiagnosisStateChange)
QV_RECORD_CODEC(DiagnosisStates)
QV_RECORD_CODEC(DiagnosisHistory)

}  // namespace qv
