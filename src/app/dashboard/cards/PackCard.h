#pragma once
// The live pack card: the hottest module on a ring gauge, voltage and current
// around the flow strip, the power and its direction (or the car's state
// when the readings are old), the cell balance and the pack's facts.

#include <QPointer>
#include <QVariantAnimation>

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/PackCardModel.h"
#include "app/design/MotionModifiers.h"

namespace qv::design {
class Bar;
class KVRow;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class PackFlowDots;
class PackGauge;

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
    // The arc's colour drawn now: a new tone fades in over 0.3 s.
    QColor shownArcColor() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The widgets that show the view's figures: a reading that changes only
    // figures sets their texts, and the card keeps its widgets and layout.
    struct Figures {
        design::StyledLabel* voltage = nullptr;
        design::StyledLabel* current = nullptr;
        design::StyledLabel* power = nullptr;
        design::StyledLabel* powerWord = nullptr;
        design::StyledLabel* spread = nullptr;
        design::Bar* balanceBar = nullptr;
        design::StyledLabel* sentence = nullptr;
        std::vector<design::KVRow*> rows;
    };
    void layOut();
    void showFigures();

    PackCardView view_;
    Figures figures_;
    bool laidOut_ = false;
    bool appeared_ = false;
    PackFlowDots* dots_ = nullptr;
    QPointer<PackGauge> gauge_;
    design::QVLiveMotion sweep_{0.6};
    // The arc colour fades from the one shown when the tone changed to the
    // new tone's (both resolved at paint time, so an appearance change
    // mid-fade still paints its own pair).
    design::Color arcPairNow() const;
    design::Color arcFrom_;
    design::Color arcTo_;
    QVariantAnimation arcFade_;
};

}  // namespace qv::app::pages
