#pragma once
// The tyre card: the four tyres around a plan of the car, each with its
// pressure and verdict, the cold pressures they were judged by, and the
// car's own low-pressure warning.

#include "app/dashboard/cards/DashCard.h"
#include "app/dashboard/cards/TiresCardModel.h"
#include "app/kit/TyreMap.h"

namespace qv::app::pages {

class TiresCard : public DashCard {
    Q_OBJECT
public:
    TiresCard(DashCardHub& hub, QWidget* parent = nullptr);
    void refresh() override;
    QString captionText() const;
    QString warningText() const;
    design::TyreMap* tyreMap() const { return plan_; }

private:
    design::TyreMap* plan_;
    design::StyledLabel* caption_;
    QWidget* warning_;
    design::StyledLabel* warningText_;
};

}  // namespace qv::app::pages
