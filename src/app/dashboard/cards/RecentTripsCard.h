#pragma once
// The recent trips card: the first entries of the last 30 days' drives, a
// trip counting once. A row opens that drive's or trip's sheet over the
// dashboard; the header's link leads to the drives page.

#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/RecentActivityModel.h"
#include "core/fields/FieldUnits.h"

namespace qv::app::pages {

class RecentTripsCard : public ContextCard {
    Q_OBJECT
public:
    explicit RecentTripsCard(QWidget* parent = nullptr);
    void refresh(const DashCardContext& context) override;
    void setRows(const std::vector<RecentRow>& rows);
    const std::vector<RecentRow>& rows() const { return rows_; }
    void setOpenPage(std::function<void(const QString&)> open) { openPage_ = std::move(open); }
    // What the rows open, and with which pack size and units.
    void setItems(std::vector<DriveItem> items, std::optional<double> packKwh, fields::UnitPreferences units);
    // The row's sheet, as a click on it opens it.
    void openRow(std::size_t index);

private:
    std::vector<RecentRow> rows_;
    std::vector<DriveItem> items_;
    std::optional<double> packKwh_;
    fields::UnitPreferences units_;
    bool laidOut_ = false;
    std::function<void(const QString&)> openPage_;
};

}  // namespace qv::app::pages
