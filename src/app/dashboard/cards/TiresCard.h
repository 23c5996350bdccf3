#pragma once
// The tyre card: the four tyres around a plan of the car, each with its
// pressure and verdict, the cold pressures they were judged by, and the
// car's own low-pressure warning.

#include "app/dashboard/cards/CardPieces.h"
#include "app/dashboard/cards/TiresCardModel.h"

namespace qv::app::pages {

// A plan of the car from above with its four tyres coloured by verdict and
// their pressures beside them.
//
//    32.1 psi    ┌──────┐    32.5 psi
//    OK       ▐█ │      │ █▌ OK
//                │      │
//    30.4 psi ▐█ │      │ █▌ 29.0 psi
//    Check       └──────┘    Low
class TyrePlan : public QWidget {
    Q_OBJECT
public:
    explicit TyrePlan(QWidget* parent = nullptr);
    void setTyres(const TyreCardContent& content);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<TyreCardContent> content_;
};

class TiresCard : public DashCard {
    Q_OBJECT
public:
    TiresCard(DashCardHub& hub, QWidget* parent = nullptr);
    void refresh() override;
    QString captionText() const;
    QString warningText() const;

private:
    TyrePlan* plan_;
    design::StyledLabel* caption_;
    QWidget* warning_;
    design::StyledLabel* warningText_;
};

}  // namespace qv::app::pages
