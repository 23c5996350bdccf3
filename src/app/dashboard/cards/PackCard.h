#pragma once
// The live pack card: the hottest module on a ring gauge, voltage and current
// around the flow strip, the power and its direction (or the car's state
// when the readings are old), the cell balance and the pack's facts.

#include <QPointer>

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/PackCardModel.h"
#include "app/design/MotionModifiers.h"

namespace qv::app::pages {

class PackFlowDots;

class PackCard : public ContextCard {
    Q_OBJECT
public:
    explicit PackCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setView(const PackCardView& view);
    const PackCardView& view() const { return view_; }
    PackFlowDots* dots() const { return dots_; }
    // The share of the gauge's arc drawn now (sweeping to the view's).
    double shownFraction() const { return sweep_.value(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    PackCardView view_;
    bool laidOut_ = false;
    bool appeared_ = false;
    PackFlowDots* dots_ = nullptr;
    QPointer<QWidget> gauge_;
    design::QVLiveMotion sweep_{0.6};
};

}  // namespace qv::app::pages
