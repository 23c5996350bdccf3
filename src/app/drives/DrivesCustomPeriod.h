#pragma once
// The card under the range bar while the period is a custom one: the dates
// it runs between, its end following now.

#include <QDateTime>

#include "app/design/CardStyle.h"

namespace qv::app::pages {

class DrivesCustomPeriod : public design::Card {
    Q_OBJECT
public:
    DrivesCustomPeriod(double fromSeconds, double toSeconds, QWidget* parent = nullptr);

signals:
    void rangeWritten(const QDateTime& from, const QDateTime& to);
};

}  // namespace qv::app::pages
