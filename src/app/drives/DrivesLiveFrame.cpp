#include "app/drives/DrivesLiveFrame.h"

#include <QVBoxLayout>
#include <optional>

#include "app/design/Environment.h"
#include "app/kit/BrakeFlash.h"
#include "app/mapview/LiveDriveCard.h"
#include "app/model/AppModel.h"
#include "app/model/DrivingViewModel.h"
#include "app/model/LiveDriveModel.h"
#include "core/fields/FieldUnits.h"
#include "core/model/Account.h"

namespace qv::app::pages {

DrivesLiveFrame::DrivesLiveFrame(AppModel& model, QWidget* parent) : design::Card(true, parent), model_(model) {
    setObjectName(QStringLiteral("driving"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    hide();  // the live card itself is made when a drive first shows
    // Each brake press the model stamps flashes the whole card.
    brakeFlash_ =
        new design::BrakeFlashLayer(this, [] { return design::CardStyle::radius(design::currentAppearance()); });
    connect(&model_.drivingView(), &DrivingViewModel::brakeFlashStampChanged, this,
            [this] { brakeFlash_->setTrigger(model_.drivingView().brakeFlashStamp()); });
}

void DrivesLiveFrame::sync(const fields::UnitPreferences& units) {
    const auto& driving = model_.driving();
    const bool shows = driving && driving->driving.value_or(false);
    setVisible(shows);
    if (!shows) return;
    if (!live_) {
        // Most opens show no drive in progress: the card and its map wait for one.
        live_ = new design::LiveDriveCard(this);
        layout()->addWidget(live_);
        brakeFlash_->raise();
        connect(live_, &design::LiveDriveCard::fullScreenRequested, this, &DrivesLiveFrame::fullScreenRequested);
    }
    const auto car = model_.selectedCar();
    live_->setData(liveDriveCardData(*driving, model_.latest() ? &*model_.latest() : nullptr, model_.streamLive(),
                                     units, car ? std::optional(car->vin) : std::nullopt, routeStart_));
}

}  // namespace qv::app::pages
