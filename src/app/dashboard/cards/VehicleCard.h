#pragma once
// The vehicle card: the car's identity rows and its active warranties.

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/VehicleCardModel.h"

namespace qv::app::pages {

class VehicleCard : public ContextCard {
    Q_OBJECT
public:
    explicit VehicleCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setRows(const LabelledRows& rows);
    const LabelledRows& rows() const { return rows_; }

private:
    LabelledRows rows_;
    bool laidOut_ = false;
};

}  // namespace qv::app::pages
