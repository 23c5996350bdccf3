#pragma once
// A card's small map: the route in the accent with a green start and a red
// end, or a pin where the car charged. It does not move and takes no clicks:
// a click on it is a click on the card.

#include <optional>
#include <vector>

#include "app/mapview/MapView.h"
#include "core/geo/Mercator.h"

namespace qv::app::pages::assistant {

class AICardMap : public design::MapView {
    Q_OBJECT
public:
    AICardMap(std::vector<std::vector<geo::Coordinate>> route, std::optional<geo::Coordinate> pin,
              QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void frame();

    std::vector<std::vector<geo::Coordinate>> route_;
    std::optional<geo::Coordinate> pin_;
};

}  // namespace qv::app::pages::assistant
