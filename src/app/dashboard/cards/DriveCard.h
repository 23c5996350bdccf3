#pragma once
// The drive & location card: the speed gauge with gear, heading and power,
// the destination rows, and where the car reports a position, its map with
// links to outside maps and the coordinates to copy.

#include "app/dashboard/cards/DashCard.h"
#include "app/dashboard/cards/DriveCardModel.h"

namespace qv::design {
class DialGauge;
class MapSlot;
class MapView;
class MapPicture;
}  // namespace qv::design

namespace qv::app::pages {

// The car on the map: a white disc with the accent disc and the car symbol.
void paintCarMarker(QPainter& painter, const QRectF& rect);

class DriveCard : public DashCard {
    Q_OBJECT
public:
    DriveCard(DashCardHub& hub, QWidget* parent = nullptr);
    void refresh() override;
    design::DialGauge* gauge() const { return gauge_; }
    RowsView* arrival() const { return arrival_; }
    bool showsMap() const;
    QString coordinatesText() const;

private:
    void buildMapSection();
    void placeMap();
    void placeOn(design::MapView* view);
    design::DialGauge* gauge_;
    StatsView* stats_;
    RowsView* arrival_;
    QWidget* mapSection_ = nullptr;
    design::MapSlot* slot_ = nullptr;
    design::MapPicture* still_ = nullptr;
    design::StyledLabel* caption_ = nullptr;
    QWidget* links_ = nullptr;
    design::StyledLabel* coordinates_ = nullptr;
    DriveCardContent content_;
};

}  // namespace qv::app::pages
