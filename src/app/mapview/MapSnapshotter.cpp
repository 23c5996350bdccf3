#include "app/mapview/MapSnapshotter.h"

#include <QEventLoop>
#include <QPainter>
#include <cmath>

#include "app/mapview/MapPainter.h"
#include "app/mapview/TileStore.h"
#include "core/geo/MapFraming.h"

namespace qv::design {

namespace {
geo::Viewport viewportFor(const SnapshotOptions& options) {
    const geo::ViewSize size{double(options.size.width()), double(options.size.height())};
    return {geo::cameraForRegion(options.region, size), size};
}
}  // namespace

QString SnapshotOptions::cacheKey() const {
    return QString::fromStdString(
        geo::mapPictureKey(region, size.width(), size.height(), scale, dark, styleName(base).toStdString()));
}

MapSnapshotter::MapSnapshotter(std::shared_ptr<TileStore> tiles, QObject* parent)
    : QObject(parent), tiles_(std::move(tiles)) {
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, &MapSnapshotter::finish);
}

MapSnapshotter::~MapSnapshotter() { cancel(); }

void MapSnapshotter::cancel() {
    running_ = false;
    timeout_.stop();
    disconnect(arrivals_);
}

void MapSnapshotter::start(const SnapshotOptions& options) {
    cancel();
    options_ = options;
    running_ = true;
    needed_.clear();
    if (tiles_ && !options.size.isEmpty()) {
        needed_ = neededTiles(viewportFor(options), *tiles_, options.scale);
        arrivals_ = connect(tiles_.get(), &TileStore::tileArrived, this, &MapSnapshotter::check);
        tiles_->want(needed_);
        timeout_.start(std::max(0, options.timeoutMs));
    }
    // Answer later even when nothing needs waiting for.
    QTimer::singleShot(0, this, &MapSnapshotter::check);
}

void MapSnapshotter::check() {
    if (!running_) return;
    if (!tiles_ || tiles_->settled(needed_)) finish();
}

void MapSnapshotter::finish() {
    if (!running_) return;
    cancel();
    const QImage image = render(options_, tiles_.get());
    emit finished(image, options_.cacheKey());
}

QImage MapSnapshotter::render(const SnapshotOptions& options, TileStore* tiles) {
    if (options.size.isEmpty()) return {};
    const qreal scale = options.scale > 0 ? options.scale : 1;
    QImage image(QSize(int(std::ceil(options.size.width() * scale)), int(std::ceil(options.size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    MapPaintContext ctx{painter, viewportFor(options), MapColors::forScheme(options.dark), scale};
    paintCanvas(ctx);
    if (tiles) paintTiles(ctx, *tiles, options.dark && options.base == MapBase::Standard);
    paintOverlays(ctx, options.overlays);
    if (tiles) paintAttribution(ctx, tiles->attribution());
    return image;
}

QImage MapSnapshotter::renderAndWait(const SnapshotOptions& options, std::shared_ptr<TileStore> tiles) {
    MapSnapshotter snapshotter(std::move(tiles));
    QImage result;
    QEventLoop loop;
    connect(&snapshotter, &MapSnapshotter::finished, &loop, [&](const QImage& image) {
        result = image;
        loop.quit();
    });
    snapshotter.start(options);
    loop.exec();
    return result;
}

MapPictureCache& MapPictureCache::shared() {
    static MapPictureCache cache;
    return cache;
}

const QImage* MapPictureCache::find(const QString& key) const {
    const auto it = images_.find(key);
    return it == images_.end() ? nullptr : &it->second;
}

void MapPictureCache::store(const QString& key, const QImage& image) {
    const bool known = images_.count(key) > 0;
    images_[key] = image;
    if (!known) order_.push_back(key);
    while (order_.size() > kCapacity) {
        images_.erase(order_.front());
        order_.pop_front();
    }
}

void MapPictureCache::clear() {
    images_.clear();
    order_.clear();
}

}  // namespace qv::design
