#pragma once
// "Where you charge": each kind of site's share of the energy as one bar,
// then a row per kind with its count, energy, cost, speed and efficiency.

#include <vector>

#include "app/charging/SiteAggregates.h"
#include "app/design/CardStyle.h"

class QVBoxLayout;

namespace qv::app::pages {

// The share bar: one segment per kind, in order, on the track.
class SiteShareBar : public QWidget {
    Q_OBJECT
public:
    explicit SiteShareBar(QWidget* parent = nullptr);
    void setSites(std::vector<SiteAgg> sites, double total);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<SiteAgg> sites_;
    double total_ = 0;
};

class WhereCard : public design::Card {
    Q_OBJECT
public:
    explicit WhereCard(QWidget* parent = nullptr);
    void setSessions(const std::vector<ChargeSessionFull>& sessions);
    // The rows' texts, name first: for tests and the gallery's checks.
    std::vector<QStringList> rowTexts() const { return rowTexts_; }

private:
    SiteShareBar* bar_;
    QVBoxLayout* rows_;
    std::vector<QStringList> rowTexts_;
    std::vector<ChargeSessionFull> sessions_;
};

}  // namespace qv::app::pages
