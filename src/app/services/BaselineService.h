#pragma once
// Saving a car's battery baseline (its "when new" capacity and range): the
// server call, the model's refresh after it, and the error text the sheet
// shows. The baseline sheet gets its inputs and its save from here.

#include "app/kit/BaselineSheet.h"

namespace qv::app {

class AppModel;

class BaselineService {
public:
    explicit BaselineService(AppModel& model) : model_(model) {}

    // The selected car, its reference capacity and the member's distance unit.
    design::BaselineSheet::Inputs sheetInputs() const;
    // POSTs the values off the main thread, then refreshes the model (maximum
    // age 0); `done` gets the server's error text on failure. Each save is
    // the model's own action: it finishes when the sheet closes first, and
    // the sheet ignores an answer that comes after it is gone.
    design::BaselineSheet::Save sheetSave();

private:
    AppModel& model_;
};

}  // namespace qv::app
