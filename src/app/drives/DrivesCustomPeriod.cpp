#include "app/drives/DrivesCustomPeriod.h"

#include <QHBoxLayout>

#include "app/kit/DateRangePicker.h"

namespace qv::app::pages {

DrivesCustomPeriod::DrivesCustomPeriod(double fromSeconds, double toSeconds, QWidget* parent)
    : design::Card(true, parent) {
    auto* customRow = new QHBoxLayout(this);
    customRow->setContentsMargins(0, 0, 0, 0);
    auto* customPicker = new design::DateRangePicker(this);
    customPicker->setLatestFollowsNow(true);
    customPicker->setRange(QDateTime::fromSecsSinceEpoch(qint64(fromSeconds)),
                           QDateTime::fromSecsSinceEpoch(qint64(toSeconds)));
    customRow->addWidget(customPicker);
    connect(customPicker, &design::DateRangePicker::rangeWritten, this, &DrivesCustomPeriod::rangeWritten);
}

}  // namespace qv::app::pages
