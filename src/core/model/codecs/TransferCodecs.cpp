// Readers and writers of the import and export job records.

#include "core/model/OnDemandReader.h"
#include "core/model/Transfer.h"

namespace qv {

QV_RECORD_CODEC(ExportRange)
QV_RECORD_CODEC(ImportSkipped)
QV_RECORD_CODEC(ImportDuplicates)
QV_RECORD_CODEC(ImportReplaced)
QV_RECORD_CODEC(ImportPreviewCar)
QV_RECORD_CODEC(ImportPreview)
QV_RECORD_CODEC(TransferResultCar)
QV_RECORD_CODEC(TransferResult)
QV_RECORD_CODEC(TransferJob)
QV_RECORD_CODEC(TransferJobEnvelope)
QV_RECORD_CODEC(DataImport)
QV_RECORD_CODEC(DataImportsResponse)

}  // namespace qv
