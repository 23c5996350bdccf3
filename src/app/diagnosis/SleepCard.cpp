#include "app/diagnosis/SleepCard.h"

#include <QVBoxLayout>

#include "app/diagnosis/DiagRowList.h"
#include "app/diagnosis/StateBar.h"
#include "app/kit/CardTitle.h"

namespace qv::app::pages {
namespace {

constexpr int kSleepSpacing = 12;
const QString kSleepTitle = QStringLiteral("Sleep & connectivity");

}  // namespace

SleepCard::SleepCard(QWidget* parent) : design::Card(true, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSleepSpacing);
    column->addWidget(new design::QVCardTitle(kSleepTitle, QStringLiteral("7 days"), this));
    bar_ = new StateBar(StateShares{}, this);
    column->addWidget(bar_);
    rows_ = new DiagRowList(this);
    column->addWidget(rows_);
    setAccessibleName(kSleepTitle);
}

void SleepCard::setShares(const StateShares& shares) {
    bar_->setShares(shares);
    rows_->setRows(sleepRows(shares));
}

}  // namespace qv::app::pages
