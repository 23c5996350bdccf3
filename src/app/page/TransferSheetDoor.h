#pragma once
// The import and export sheet belongs to its own area; the settings section
// shows a run in it through this door, set when the areas register.

#include <QString>
#include <functional>

class QWidget;

namespace qv::app {
class AppModel;
}

namespace qv::app::transfer {
class TransferFlow;
}

namespace qv::app {

struct TransferSheetRequest {
    QWidget* over = nullptr;
    transfer::TransferFlow* flow = nullptr;
    AppModel* model = nullptr;
    std::function<void()> closed;       // after the sheet went, however it closed
    std::function<void()> chooseAgain;  // "Choose another file": after the sheet went
};

using TransferSheetPresenter = std::function<void(const TransferSheetRequest&)>;

void setTransferSheetPresenter(TransferSheetPresenter presenter);
// False when no area registered the sheet.
bool presentTransferSheet(const TransferSheetRequest& request);

}  // namespace qv::app
