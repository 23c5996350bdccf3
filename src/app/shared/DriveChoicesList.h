#pragma once
// The list of the "Choose a drive" sheet: one row per drive, newest first,
// a hairline across the list between two rows.
//
//   Home → Office                          Show on map
//   ───────────────────────────────────────────────────
//   Office → Gym                           Show on map

#include <QWidget>
#include <functional>
#include <vector>

#include "core/fields/FieldUnits.h"
#include "core/model/Drive.h"

namespace qv::app {

class DriveChoiceRow;

class DriveChoicesList : public QWidget {
    Q_OBJECT
public:
    DriveChoicesList(const std::vector<Drive>& drives, const fields::UnitPreferences& units,
                     std::function<void(std::int64_t driveId)> choose, QWidget* parent = nullptr);

    // The rows, top to bottom.
    const std::vector<DriveChoiceRow*>& rows() const { return rows_; }

private:
    std::vector<DriveChoiceRow*> rows_;
};

}  // namespace qv::app
