#pragma once
// The recent charges card: the energy and sessions of the last 30 days and
// the first sessions, each leading to the charges page.

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/RecentActivityModel.h"

namespace qv::app::pages {

class RecentChargesCard : public ContextCard {
    Q_OBJECT
public:
    explicit RecentChargesCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setView(const RecentChargesView& view);
    const RecentChargesView& view() const { return view_; }
    void setOpenPage(std::function<void(const QString&)> open) { openPage_ = std::move(open); }

private:
    RecentChargesView view_;
    bool laidOut_ = false;
    std::function<void(const QString&)> openPage_;
};

}  // namespace qv::app::pages
