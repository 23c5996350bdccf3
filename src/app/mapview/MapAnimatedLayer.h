#pragma once
// An opaque patch over a map where one of its markers animates. A frame of
// the animation repaints this patch alone: being opaque, it spares the map
// beneath it and whatever shows through the map's rounded box (the page, the
// backdrop) from being painted again. It draws what the map draws there, so
// it looks like no widget at all, and lets every click through to the map.

#include <QWidget>
#include <functional>

namespace qv::design {

class MapAnimatedLayer : public QWidget {
public:
    // Paints the map's content of `area`, given in the map's coordinates, on
    // a painter set up in the map's coordinates.
    using Paint = std::function<void(QPainter&, const QRect& area)>;

    MapAnimatedLayer(QWidget* map, Paint paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Paint paint_;
};

}  // namespace qv::design
