#include "app/dashboard/cards/RecentChargesCard.h"

#include <QHBoxLayout>

#include "app/dashboard/cards/CardParts.h"
#include "app/kit/StatRows.h"
#include "app/page/PageIds.h"

namespace qv::app::pages {

namespace {
constexpr int kCardGap = 10;
constexpr int kStatGap = 24;
}  // namespace

RecentChargesCard::RecentChargesCard(QWidget* parent) : ContextCard(parent) {
    setObjectName(QStringLiteral("charging_recent"));
    setView({});
}

void RecentChargesCard::refresh(const DashCardContext& context) {
    openPage_ = context.openPage;
    setView(recentChargesView(context.side.charges));
}

void RecentChargesCard::setView(const RecentChargesView& view) {
    if (laidOut_ && view == view_) return;
    laidOut_ = true;
    view_ = view;
    auto* column = this->column();
    clearLayout(column);
    column->setSpacing(kCardGap);
    auto openCharges = [this] {
        if (openPage_) openPage_(pageid::charges);
    };
    column->addWidget(
        cardHeaderWithLink(QStringLiteral("Recent charges"), QStringLiteral("All charges"), openCharges, this));
    auto* stats = new QHBoxLayout;
    stats->setSpacing(kStatGap);
    stats->addWidget(new design::Stat(QString::fromStdString(view_.energy), QStringLiteral("30 days"), false, this));
    stats->addWidget(new design::Stat(QString::fromStdString(view_.sessions), QStringLiteral("sessions"), false, this));
    stats->addStretch(1);
    column->addLayout(stats);
    auto* list = new QVBoxLayout;
    list->setSpacing(0);
    for (const auto& row : view_.rows) {
        auto* button = new RecentRowButton(row, this);
        connect(button, &QAbstractButton::clicked, this, openCharges);
        list->addWidget(button);
    }
    column->addLayout(list);
}

}  // namespace qv::app::pages
