#pragma once
// The two small read-only cards: security (badges over the opening and
// mode rows) and status (state, lock, odometer, firmware).

#include "app/dashboard/cards/DashCard.h"

namespace qv::app::pages {

class SecurityCard : public DashCard {
    Q_OBJECT
public:
    SecurityCard(DashCardHub& hub, QWidget* parent = nullptr);
    void refresh() override;
    RowsView* rows() const { return rows_; }

private:
    BadgesView* badges_;
    RowsView* rows_;
};

class StatusCard : public DashCard {
    Q_OBJECT
public:
    StatusCard(DashCardHub& hub, QWidget* parent = nullptr);
    void refresh() override;
    RowsView* rows() const { return rows_; }

private:
    RowsView* rows_;
};

}  // namespace qv::app::pages
