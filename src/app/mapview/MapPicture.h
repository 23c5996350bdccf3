#pragma once
// A still picture of a map region, rendered once per distinct region, size,
// scale and scheme and kept in the shared picture cache. Until it exists the
// plain fill shows; a failed or abandoned render leaves the fill.

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/geo/Mercator.h"

class QVariantAnimation;

namespace qv::design {

class MapSnapshotter;
class TileStore;

class MapPicture : public QWidget {
    Q_OBJECT
public:
    MapPicture(const geo::Coordinate& center, const geo::CoordinateSpan& span, QWidget* parent = nullptr);
    ~MapPicture() override;

    void setRegion(const geo::Coordinate& center, const geo::CoordinateSpan& span);
    // The window's scheme unless set here.
    void setDarkScheme(std::optional<bool> dark);
    // The standard map's configured tiles unless given (tests, gallery).
    void setTileStore(std::shared_ptr<TileStore> tiles);
    bool hasPicture() const { return !image_.isNull(); }
    QString cacheKey() const;

signals:
    void pictureShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void load();

    geo::Coordinate center_;
    geo::CoordinateSpan span_;
    bool dark() const;
    std::optional<bool> darkOverride_;
    bool explicitTiles_ = false;
    std::shared_ptr<TileStore> tiles_;
    QImage image_;
    qreal opacity_ = 1;
    MapSnapshotter* snapshotter_ = nullptr;
    QString loadingKey_;
    QVariantAnimation* fade_ = nullptr;
};

}  // namespace qv::design
