#include "app/diagnosis/AlertDaysCard.h"

#include <QVBoxLayout>

#include "app/diagnosis/AlertDays.h"
#include "app/diagnosis/AlertStrip.h"
#include "app/diagnosis/DiagRowsCard.h"
#include "app/kit/CardTitle.h"

namespace qv::app::pages {
namespace {

constexpr int kAlertDaysSpacing = 12;
const QString kAlertDaysTitle = QStringLiteral("Alerts, last 30 days");

}  // namespace

AlertDaysCard::AlertDaysCard(std::function<void()> open, QWidget* parent) : design::Card(true, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kAlertDaysSpacing);
    title_ = new design::QVCardTitle(kAlertDaysTitle, std::nullopt, this);
    column->addWidget(title_);
    strip_ = new AlertStrip(std::move(open), this);
    column->addWidget(strip_);
    setAccessibleName(kAlertDaysTitle);
}

void AlertDaysCard::setContent(const std::vector<AppEvent>& events, double nowMs) {
    setCardTitle(title_, kAlertDaysTitle,
                 events.empty() ? QStringLiteral("nothing at warning level or above")
                                : QString::number(events.size()) + QStringLiteral(" at warning level or above"));
    strip_->setDays(alertDays(events, nowMs));
}

}  // namespace qv::app::pages
