#pragma once
// The line under the drives list's header when no rows show: the first rule
// that holds of waiting, a failed load, and an empty period (with a wider
// period offered for the presets that have one).

#include <QString>

namespace qv::app::pages {

struct DrivesStatusInputs {
    bool waiting = false;  // a load runs and nothing shows yet
    bool failed = false;
    bool empty = false;      // no entry shows
    bool searching = false;  // a search text narrows the list
    QString preset;
};

struct DrivesStatus {
    QString text;  // "" when rows show or the list waits
    bool retry = false;
    QString offerButton;  // "" when no wider period is offered
    QString offerPreset;  // the preset the offer's button shows
};

DrivesStatus drivesStatus(const DrivesStatusInputs& inputs);

}  // namespace qv::app::pages
