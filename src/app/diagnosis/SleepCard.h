#pragma once
// The "Sleep & connectivity" card: the week's shares as a bar, and its rows.

#include "app/design/CardStyle.h"
#include "app/diagnosis/HistorySections.h"

namespace qv::app::pages {

class DiagRowList;
class StateBar;

class SleepCard : public design::Card {
    Q_OBJECT
public:
    explicit SleepCard(QWidget* parent = nullptr);
    void setShares(const StateShares& shares);

private:
    StateBar* bar_;
    DiagRowList* rows_;
};

}  // namespace qv::app::pages
