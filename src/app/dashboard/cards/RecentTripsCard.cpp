#include "app/dashboard/cards/RecentTripsCard.h"

#include "app/dashboard/cards/CardParts.h"
#include "app/model/AppModel.h"
#include "app/model/DriveList.h"
#include "app/page/PageIds.h"

namespace qv::app::pages {

namespace {
constexpr int kTripsCardGap = 10;
}

RecentTripsCard::RecentTripsCard(QWidget* parent) : ContextCard(parent) {
    setObjectName(QStringLiteral("trips"));
    setRows({});
}

void RecentTripsCard::refresh(const DashCardContext& context) {
    openPage_ = context.openPage;
    const auto& model = context.model;
    setRows(recentTripRows(context.side.drives, app::packCapacityKwh(model.battery() ? &*model.battery() : nullptr),
                           unitChoice(model)));
}

void RecentTripsCard::setRows(const std::vector<RecentRow>& rows) {
    if (laidOut_ && rows == rows_) return;
    laidOut_ = true;
    rows_ = rows;
    auto* column = this->column();
    clearLayout(column);
    column->setSpacing(kTripsCardGap);
    auto openDrives = [this] {
        if (openPage_) openPage_(pageid::drives);
    };
    column->addWidget(
        cardHeaderWithLink(QStringLiteral("Recent trips"), QStringLiteral("All drives"), openDrives, this));
    auto* list = new QVBoxLayout;
    list->setSpacing(0);
    for (const auto& row : rows_) {
        auto* button = new RecentRowButton(row, this);
        connect(button, &QAbstractButton::clicked, this, openDrives);
        list->addWidget(button);
    }
    column->addLayout(list);
}

}  // namespace qv::app::pages
