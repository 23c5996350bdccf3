#pragma once
// The efficiency card: consumption and rated range as figures, the estimate
// and what lies behind the consumption as rows.

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/EfficiencyCardModel.h"

namespace qv::app::pages {

class EfficiencyCard : public ContextCard {
    Q_OBJECT
public:
    explicit EfficiencyCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setView(const EfficiencyCardView& view);
    const EfficiencyCardView& view() const { return view_; }

private:
    EfficiencyCardView view_;
    bool laidOut_ = false;
};

}  // namespace qv::app::pages
