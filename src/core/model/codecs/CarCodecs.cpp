// Readers and writers of the car list, latest values, battery, commands and driving records.

#include "core/model/Battery.h"
#include "core/model/Car.h"
#include "core/model/Command.h"
#include "core/model/Driving.h"
#include "core/model/Extras.h"
#include "core/model/FieldHistory.h"
#include "core/model/Geocode.h"
#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Search.h"

namespace qv {

QV_RECORD_CODEC(VehicleLocation)
QV_RECORD_CODEC(AntiMoldSummary)
QV_RECORD_CODEC(Vehicle)
QV_RECORD_CODEC(FleetFix)
QV_RECORD_CODEC(AntiMoldPending)
QV_RECORD_CODEC(AntiMoldStatus)
QV_RECORD_CODEC(AntiMoldList)
QV_RECORD_CODEC(FieldEntry)
QV_RECORD_CODEC(ChargeSessionStart)
QV_RECORD_CODEC(Latest)
QV_RECORD_CODEC(HealthPoint)
QV_RECORD_CODEC(DriveEfficiency)
QV_RECORD_CODEC(NominalInfo)
QV_RECORD_CODEC(BatteryHealth)
QV_RECORD_CODEC(CommandSpec)
QV_RECORD_CODEC(CommandsResponse)
QV_RECORD_CODEC(ExtrasBlob)
QV_RECORD_CODEC(ExtrasFleetStatusInfo)
QV_RECORD_CODEC(ExtrasFleetStatus)
QV_RECORD_CODEC(Extras)
QV_RECORD_CODEC(DrivingDestination)
QV_RECORD_CODEC(DrivingSession)
QV_RECORD_CODEC(DrivingConsumption)
QV_RECORD_CODEC(DrivingPeak)
QV_RECORD_CODEC(DrivingPackTemp)
QV_RECORD_CODEC(TrailPoint)
QV_RECORD_CODEC(DrivingInfo)
QV_RECORD_CODEC(HistoryPoint)
QV_RECORD_CODEC(HistoryResponse)
QV_RECORD_CODEC(FieldMeta)
QV_RECORD_CODEC(FieldsCatalog)
QV_RECORD_CODEC(LatestRaw)
QV_RECORD_CODEC(SearchGroup)
QV_RECORD_CODEC(SearchResponse)
QV_RECORD_CODEC(GeocodeResult)

}  // namespace qv
