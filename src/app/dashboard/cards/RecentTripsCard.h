#pragma once
// The recent trips card: the first entries of the last 30 days' drives, a
// trip counting once, each row leading to the drives page.

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/RecentActivityModel.h"

namespace qv::app::pages {

class RecentTripsCard : public ContextCard {
    Q_OBJECT
public:
    explicit RecentTripsCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setRows(const std::vector<RecentRow>& rows);
    const std::vector<RecentRow>& rows() const { return rows_; }
    void setOpenPage(std::function<void(const QString&)> open) { openPage_ = std::move(open); }

private:
    std::vector<RecentRow> rows_;
    bool laidOut_ = false;
    std::function<void(const QString&)> openPage_;
};

}  // namespace qv::app::pages
