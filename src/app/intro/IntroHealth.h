#pragma once
// The battery health page's illustration: a sample card "Pack capacity"
// with a charging dial at 94 % and two figures. The dial is made again each
// time the page comes into view or is left, so its motion starts afresh.

#include "app/intro/IntroPiece.h"

class QVBoxLayout;

namespace qv::design {
class Card;
class DialGauge;
}  // namespace qv::design

namespace qv::app::pages {

class IntroHealth : public IntroPiece {
    Q_OBJECT
public:
    explicit IntroHealth(QWidget* parent = nullptr);

    void setMetrics(const IntroMetrics& metrics) override;
    void setActive(bool active) override;

private:
    void makeDial();

    design::Card* card_;
    QVBoxLayout* column_;
    design::DialGauge* dial_ = nullptr;
};

}  // namespace qv::app::pages
