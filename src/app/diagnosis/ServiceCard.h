#pragma once
// The "Service & lifetime" card: its rows, and the ways to the alerts and to
// the graphs under them.

#include <functional>

#include "app/diagnosis/DiagRowsCard.h"

namespace qv::app::pages {

class ServiceCard : public DiagRowsCard {
    Q_OBJECT
public:
    ServiceCard(std::function<void()> openAlerts, std::function<void()> openGraphs, QWidget* parent = nullptr);
};

}  // namespace qv::app::pages
