#pragma once
// This device's transfer choices: the import source last picked and the
// export period with its custom days. Read and written only here.

#include <QDate>

#include "app/services/transfer/TransferChoices.h"

namespace qv::app::transfer {

// A stored text that is no source reads as auto-detect; `exact` tells whether it was one.
ImportSource storedImportSource(bool* exact = nullptr);
void storeImportSource(ImportSource source);

// A stored text that is no period reads as all.
ExportPeriod storedExportPeriod();
void storeExportPeriod(ExportPeriod period);
// The custom days: the stored day, else the first of this year and today.
QDate storedExportFrom(const QDate& today);
QDate storedExportTo(const QDate& today);
void storeExportFrom(const QDate& day);
void storeExportTo(const QDate& day);

}  // namespace qv::app::transfer
