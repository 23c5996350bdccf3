#include "app/dashboard/cards/StatusCards.h"

#include <QVBoxLayout>

#include "app/dashboard/cards/DashCardHub.h"
#include "app/dashboard/cards/SecurityCardModel.h"
#include "app/kit/CardTitle.h"

namespace qv::app::pages {

SecurityCard::SecurityCard(DashCardHub& hub, QWidget* parent) : DashCard(hub, "security", parent) {
    column()->addWidget(new design::QVCardTitle(QStringLiteral("Security"), std::nullopt, this));
    badges_ = new BadgesView(this);
    column()->addWidget(badges_);
    rows_ = new RowsView(this);
    column()->addWidget(rows_);
    follow();
    refresh();
}

void SecurityCard::refresh() {
    const SecurityCardContent content = securityCard(hub_.latest());
    badges_->setBadges(content.badges);
    rows_->setRows(content.rows);
}

StatusCard::StatusCard(DashCardHub& hub, QWidget* parent) : DashCard(hub, "status", parent) {
    column()->addWidget(new design::QVCardTitle(QStringLiteral("Status"), std::nullopt, this));
    rows_ = new RowsView(this);
    column()->addWidget(rows_);
    follow();
    refresh();
}

void StatusCard::refresh() {
    const auto car = hub_.selectedCar();
    rows_->setRows(statusRows(hub_.latest(), car ? &*car : nullptr, hub_.units()));
}

}  // namespace qv::app::pages
