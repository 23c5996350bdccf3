#include "app/automations/ClockField.h"

#include <QHBoxLayout>
#include <algorithm>

#include "app/automations/AutomationsLook.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PopUpMenu.h"

namespace qv::app::pages {
namespace {

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

std::vector<int> offeredMinutes(int kept) {
    std::vector<int> minutes;
    for (int minute = 0; minute < 60; minute += 5) minutes.push_back(minute);
    if (kept >= 0 && kept < 60 && kept % 5 != 0)
        minutes.insert(std::upper_bound(minutes.begin(), minutes.end(), kept), kept);
    return minutes;
}

ClockField::ClockField(ClockTime time, QWidget* parent) : QWidget(parent), time_(time) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(design::spacing::kTight);
    hours_ = new design::PopUpButton(this);
    hours_->setAccessibleName(QStringLiteral("Hour"));
    std::vector<design::PopUpItem> hours;
    for (int hour = 0; hour < 24; ++hour) hours.push_back({twoDigits(hour), hour, false});
    hours_->setItems(std::move(hours));
    minutes_ = new design::PopUpButton(this);
    minutes_->setAccessibleName(QStringLiteral("Minute"));
    line->addWidget(hours_);
    line->addWidget(autoLabel(
        QStringLiteral(":"), design::type::kBody, QFont::DemiBold, [] { return design::titleInk(); }, this));
    line->addWidget(minutes_);
    connect(hours_, &design::PopUpButton::activated, this, [this](int index) {
        setTime({hours_->itemData(index).toInt(), time_.minute});
    });
    connect(minutes_, &design::PopUpButton::activated, this, [this](int index) {
        setTime({time_.hour, minutes_->itemData(index).toInt()});
    });
    hours_->setCurrentIndex(hours_->findData(time_.hour));
    fillMinutes();
}

void ClockField::fillMinutes() {
    std::vector<design::PopUpItem> items;
    for (const int minute : offeredMinutes(time_.minute)) items.push_back({twoDigits(minute), minute, false});
    minutes_->setItems(std::move(items));
    minutes_->setCurrentIndex(minutes_->findData(time_.minute));
}

void ClockField::setTime(ClockTime time) {
    if (time == time_) return;
    time_ = time;
    hours_->setCurrentIndex(hours_->findData(time_.hour));
    fillMinutes();
    emit timeChanged(time_);
}

}  // namespace qv::app::pages
