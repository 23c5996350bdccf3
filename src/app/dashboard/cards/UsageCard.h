#pragma once
// The API usage card, for administrators: the server's requests to Tesla's
// API today, this month and in total, and what polling costs.

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/UsageCardModel.h"

namespace qv::app::pages {

class UsageCard : public ContextCard {
    Q_OBJECT
public:
    explicit UsageCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setView(const UsageCardView& view);
    const UsageCardView& view() const { return view_; }

private:
    UsageCardView view_;
    bool laidOut_ = false;
};

}  // namespace qv::app::pages
