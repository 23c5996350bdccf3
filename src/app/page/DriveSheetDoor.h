#pragma once
// A drive's or a trip's sheet belongs to the drives area; other pages (the
// dashboard's recent trips) show one through this door, set when the areas
// register.

#include <QWidget>
#include <functional>
#include <optional>

#include "app/model/DriveList.h"
#include "core/fields/FieldUnits.h"

namespace qv::app {

struct DriveSheetRequest {
    QWidget* over = nullptr;
    DriveItem item;
    std::optional<double> packKwh;
    fields::UnitPreferences units;
};

using DriveSheetPresenter = std::function<void(const DriveSheetRequest&)>;

void setDriveSheetPresenter(DriveSheetPresenter presenter);
// False when no area registered the sheets.
bool presentDriveSheet(const DriveSheetRequest& request);

}  // namespace qv::app
