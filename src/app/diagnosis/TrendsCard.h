#pragma once
// The "30-day trends" card: a sparkline per series of the history, and the
// tyres' pressures in a grid of four. Its charts are drawn from the history,
// so they are made again only when another history, other charts or other
// units arrive; a live reading leaves them as they are.

#include <optional>

#include "app/design/CardStyle.h"
#include "app/diagnosis/HistorySections.h"

class QVBoxLayout;

namespace qv::app::pages {

class TrendsCard : public design::Card {
    Q_OBJECT
public:
    explicit TrendsCard(QWidget* parent = nullptr);
    // `generation` tells one history from another without comparing them.
    void setContent(const TrendCard& trends, const DiagnosisHistory& history, int generation,
                    const std::optional<ServerSettings>& settings);

private:
    void build(const TrendCard& trends, const DiagnosisHistory& history, const std::optional<ServerSettings>& settings);

    QVBoxLayout* column_;
    QWidget* charts_ = nullptr;
    std::optional<TrendCard> trends_;
    int generation_ = -1;
    std::optional<ServerSettings> settings_;
};

}  // namespace qv::app::pages
