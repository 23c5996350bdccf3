#pragma once
// The "Alerts, last 30 days" card: how many alerts at warning level or
// above, and the strip of their days.

#include <functional>
#include <vector>

#include "app/design/CardStyle.h"
#include "core/model/Event.h"

namespace qv::design {
class QVCardTitle;
}

namespace qv::app::pages {

class AlertStrip;

class AlertDaysCard : public design::Card {
    Q_OBJECT
public:
    // `open` leads to the alerts.
    explicit AlertDaysCard(std::function<void()> open, QWidget* parent = nullptr);
    void setContent(const std::vector<AppEvent>& events, double nowMs);

private:
    design::QVCardTitle* title_;
    AlertStrip* strip_;
};

}  // namespace qv::app::pages
