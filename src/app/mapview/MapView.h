#pragma once
// The live map: tiles (or the plain canvas) under lines, markers and the own
// position, panned by dragging and the arrow keys and zoomed by the wheel,
// double clicks and +/−. The tile layer is kept as a picture and re-rendered
// only when the camera, the size or its tiles change; overlay changes repaint
// over it.
//
//   +------------------------------------------+
//   |                                 [+]      |  zoom buttons (optional)
//   |        ~~~~ polylines ~~~~      [−]      |
//   |   (o) markers        • position          |
//   |                      (© attribution)     |
//   +------------------------------------------+

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/design/MapColors.h"
#include "app/mapview/MapOverlays.h"
#include "app/mapview/MapSettings.h"
#include "app/mapview/RouteLayer.h"
#include "core/geo/Camera.h"
#include "core/geo/Tiles.h"

class QVariantAnimation;

namespace qv::design {

class TileStore;
class MapAnimatedLayer;

class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    // ---- tiles ---------------------------------------------------------
    // By default the view shows the configured tiles of the chosen style and
    // follows changes of both; giving a store (or none) fixes it.
    void setTileStore(std::shared_ptr<TileStore> tiles);
    void followSettings();
    const std::shared_ptr<TileStore>& tileStore() const { return tiles_; }
    // Where the tiles' attribution is drawn, in the view; empty without one.
    QRectF attributionRect() const;
    // The window's scheme unless set here.
    void setDarkScheme(std::optional<bool> dark);
    bool darkScheme() const;

    // ---- camera --------------------------------------------------------
    geo::Camera camera() const { return camera_; }
    geo::Viewport viewport() const;
    geo::CoordinateRegion visibleRegion() const { return viewport().region(); }
    // Programmatic moves clear `userMovedCamera`; `animationMs` 0 jumps.
    void setCamera(const geo::Camera& camera, int animationMs = 0);
    void setRegion(const geo::CoordinateRegion& region, int animationMs = 0);
    void fitCoordinates(const std::vector<geo::Coordinate>& coordinates, const geo::EdgeInsets& padding,
                        double minimumMeters, int animationMs = 0);
    // Fits the coordinates as `geo::steadyFit` does and holds that camera:
    // a later call (a set grown by a page) or a resize keeps it while the
    // coordinates still fit it, and otherwise moves in zoom steps, until the
    // camera is moved another way. `afresh` fits even coordinates that fit.
    void holdCoordinates(const std::vector<geo::Coordinate>& coordinates, const geo::EdgeInsets& padding,
                         double minimumMeters, int animationMs = 0, bool afresh = false);
    // Fits the overlays and keeps fitting them as they change or the view
    // resizes, until the member moves the camera.
    void setAutomaticCamera(const geo::EdgeInsets& padding = {28, 28, 28, 28}, double minimumMeters = 800,
                            int animationMs = 0);
    bool automaticCamera() const { return automatic_; }
    // True once the member panned or zoomed, until the next programmatic move.
    bool userMovedCamera() const { return userMoved_; }

    // ---- interaction ---------------------------------------------------
    void setInteractive(bool interactive);  // false: no gestures, clicks go to the parent
    bool interactive() const { return interactive_; }
    void setShowsZoomButtons(bool shows);
    void setCornerRadius(qreal radius);

    // ---- overlays ------------------------------------------------------
    // Lines drawn first on a worker however few (the view shows without them
    // for a frame or two); by default only sets too large for a frame are.
    void setLinesOnWorker(bool onWorker);
    void setOverlays(MapOverlays overlays);
    const MapOverlays& overlays() const { return overlays_; }
    void setPolylines(std::vector<MapPolyline> polylines);
    void setMarkers(std::vector<MapMarker> markers);
    // A frame of the markers' animations, which their painting reads as it
    // runs: repaints their `animatedArea`s, not the map.
    void repaintAnimatedAreas();
    void setPosition(std::optional<PositionDot> position);
    // The id of the topmost interactive marker at a point of the view.
    std::optional<QString> markerAt(const QPointF& point) const;

    // How often the tile layer was drawn (tests: overlay changes must not redraw it).
    int baseRenders() const { return baseRenders_; }
    // How often the lines were projected (tests: equal lines are kept).
    int linePathBuilds() const { return routes_.pathBuilds(); }
    // Whether the lines are still being drawn on a worker (they show when done).
    bool drawingLines() const { return routes_.drawingOnWorker(); }
    // The lines' layer, for its counts (bench).
    const RouteLayer& routeLayer() const { return routes_; }

    QSize sizeHint() const override { return {320, 220}; }
    QSize minimumSizeHint() const override { return {40, 40}; }

signals:
    void cameraChanged();
    // Once at the end of every move: a gesture, a wheel burst, a key, an
    // animation or a jump. `byMember` says who moved it.
    void cameraSettled(bool byMember);
    void markerClicked(const QString& id);
    void mapClicked(const qv::geo::Coordinate& at, const QPointF& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct BaseKey {
        geo::Camera camera;
        QSize size;
        qreal dpr = 0;
        const TileStore* tiles = nullptr;
        int loadedTiles = -1;
        bool dark = false;
        int appearance = 0;
        bool operator==(const BaseKey&) const = default;
    };

    geo::ViewSize viewSize() const;
    QRect animatedArea(const MapMarker& marker) const;
    // Whether `area` lies clear of the rounded corners, where the map is
    // opaque all over.
    bool opaqueAt(const QRect& area) const;
    // No marker animates any more: its patches go, or they would hold an old frame.
    void hideStillPatches();
    // What the map shows of `exposed`, over its base: lines, markers,
    // position, attribution and zoom buttons.
    void paintContent(QPainter& painter, const QRectF& exposed);
    void paintPatch(QPainter& painter, const QRect& area);
    void applyCamera(const geo::Camera& camera, bool byMember, bool settle);
    void memberMove(const geo::Camera& camera);
    void reframe();
    // The camera `holdCoordinates` set, while the view still shows it.
    std::optional<geo::Camera> heldCamera() const;
    void keepLines(std::vector<MapPolyline> polylines);
    void renderBase();
    // A large set of lines starts on a worker as soon as its view is known.
    void prepareLines();
    int loadedCount() const;
    QRectF zoomButtonRect(int index) const;
    void zoomAbout(double factor, const QPointF& anchor);
    void tilesArrived();
    QString attributionText() const;

    std::shared_ptr<TileStore> tiles_;
    QMetaObject::Connection tilesConnection_;
    bool followsSettings_ = true;
    std::optional<bool> darkOverride_;
    geo::Camera camera_;
    std::function<geo::Camera(const geo::ViewSize&)> framing_;  // re-run on resize until the member moves
    std::optional<geo::Camera> held_;                           // beside a framing made by `holdCoordinates`
    bool automatic_ = false;
    geo::EdgeInsets automaticPadding_;
    double automaticMinimum_ = 800;
    bool userMoved_ = false;
    bool interactive_ = true;
    bool zoomButtons_ = false;
    qreal cornerRadius_ = 0;
    MapOverlays overlays_;
    RouteLayer routes_;

    QPixmap base_;
    std::optional<BaseKey> baseKey_;
    std::vector<geo::TileKey> needed_;
    int baseRenders_ = 0;
    std::vector<MapAnimatedLayer*> animatedLayers_;

    QVariantAnimation* animation_ = nullptr;
    QTimer wheelSettle_;
    std::optional<QPointF> pressAt_;
    QPointF lastDrag_;
    bool dragging_ = false;
};

}  // namespace qv::design
