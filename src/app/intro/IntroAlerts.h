#pragma once
// The alerts page's illustration: a sample "Last drive" card whose route
// draws itself on the small map when the page comes into view (at once under
// gentle motion), over the sample alert "Left unplugged overnight".

#include "app/intro/IntroPiece.h"

namespace qv::app::pages {

class IntroClock;
class IntroMapPanel;

class IntroAlerts : public IntroPiece {
    Q_OBJECT
public:
    explicit IntroAlerts(QWidget* parent = nullptr);

    void setMetrics(const IntroMetrics& metrics) override;
    void setActive(bool active) override;
    void showFrameAt(double seconds);
    double drawn() const;

private:
    IntroMapPanel* map_;
    IntroClock* clock_;
};

}  // namespace qv::app::pages
