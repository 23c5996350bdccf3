#include "app/dashboard/cards/RecentTripsCard.h"

#include "app/dashboard/cards/CardParts.h"
#include "app/model/AppModel.h"
#include "app/model/DriveList.h"
#include "app/page/DriveSheetDoor.h"
#include "app/page/Page.h"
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
    const auto packKwh = app::packCapacityKwh(model.battery() ? &*model.battery() : nullptr);
    static const std::optional<ServerSettings> none;
    setItems(recentTripItems(context.side.drives), packKwh,
             fields::unitPreferences(model.summary() ? model.summary()->settings : none));
    setRows(recentTripRows(context.side.drives, packKwh, unitChoice(model)));
}

void RecentTripsCard::setItems(std::vector<DriveItem> items, std::optional<double> packKwh,
                               fields::UnitPreferences units) {
    items_ = std::move(items);
    packKwh_ = packKwh;
    units_ = std::move(units);
}

void RecentTripsCard::openRow(std::size_t index) {
    if (index >= items_.size()) return;
    // The sheet belongs to the page: the card is remade whenever its rows
    // change, and the page's going (the session ended) takes the sheet along.
    QWidget* page = this;
    while (page->parentWidget() && !qobject_cast<Page*>(page)) page = page->parentWidget();
    presentDriveSheet({page, items_[index], packKwh_, units_});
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
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        auto* button = new RecentRowButton(rows_[i], this);
        button->setObjectName(QStringLiteral("trips-row-%1").arg(i));
        connect(button, &QAbstractButton::clicked, this, [this, i] { openRow(i); });
        list->addWidget(button);
    }
    column->addLayout(list);
}

}  // namespace qv::app::pages
