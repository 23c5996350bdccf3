#include "app/dashboard/cards/DrivingNowCard.h"

#include <QVBoxLayout>

#include "app/dashboard/cards/DashCardHub.h"
#include "app/design/Fonts.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/mapview/LiveDriveCard.h"
#include "app/model/AppModel.h"
#include "app/model/LiveDriveModel.h"
#include "app/page/PageIds.h"

namespace qv::app::pages {

DrivingNowCard::DrivingNowCard(DashCardHub& hub, QWidget* parent) : DashCard(hub, "driving", parent) {
    auto* column = this->column();
    column->addWidget(new design::QVCardTitle(QStringLiteral("Driving now"), std::nullopt, this));
    auto* parked = design::plainTextLabel(
        QStringLiteral("The car is not driving. This card comes alive when it does."), design::type::kFootnote,
        QFont::Normal, [] { return design::subtitleInk(); }, this);
    parked->setWordWrap(true);
    parked_ = parked;
    column->addWidget(parked_);
    live_ = new design::LiveDriveCard(this);
    live_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(live_);
    // The live card carries the "Full screen" button.
    QObject::connect(live_, &design::LiveDriveCard::fullScreenRequested, this, [this] {
        if (hub_.hooks().openPage) hub_.hooks().openPage(pageid::driving);
    });
    follow();
    QObject::connect(&hub.model(), &AppModel::drivingChanged, this, &DrivingNowCard::requestRefresh);
    QObject::connect(&hub.model(), &AppModel::streamLiveChanged, this, &DrivingNowCard::requestRefresh);
    refresh();
}

void DrivingNowCard::refresh() {
    const AppModel& model = hub_.model();
    const auto& driving = model.driving();
    const bool drives = driving && driving->driving.value_or(false);
    parked_->setVisible(!drives);
    live_->setVisible(drives);
    if (!drives) return;
    const auto car = model.selectedCar();
    live_->setData(liveDriveCardData(*driving, model.latest() ? &*model.latest() : nullptr, model.streamLive(),
                                     hub_.units(), car ? std::optional(car->vin) : std::nullopt, routeStart_));
}

bool DrivingNowCard::parkedLineShown() const { return !parked_->isHidden(); }

}  // namespace qv::app::pages
