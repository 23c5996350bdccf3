#include "app/mapview/MapPicture.h"

#include <QPainter>
#include <QVariantAnimation>

#include "app/design/MapColors.h"
#include "app/mapview/MapSnapshotter.h"
#include "app/mapview/TileStore.h"

namespace qv::design {

namespace {
constexpr int kFadeMs = 200;
}

MapPicture::MapPicture(const geo::Coordinate& center, const geo::CoordinateSpan& span, QWidget* parent)
    : QWidget(parent), center_(center), span_(span) {
    setAttribute(Qt::WA_TransparentForMouseEvents);  // a picture: clicks belong to what holds it
}

MapPicture::~MapPicture() = default;

void MapPicture::setRegion(const geo::Coordinate& center, const geo::CoordinateSpan& span) {
    center_ = center;
    span_ = span;
    load();
}

bool MapPicture::dark() const { return darkOverride_.value_or(MapColors::currentlyDark()); }

void MapPicture::setDarkScheme(std::optional<bool> dark) {
    darkOverride_ = dark;
    load();
    update();
}

void MapPicture::setTileStore(std::shared_ptr<TileStore> tiles) {
    explicitTiles_ = true;
    tiles_ = std::move(tiles);
    delete snapshotter_;
    snapshotter_ = nullptr;
    load();
}

QString MapPicture::cacheKey() const {
    SnapshotOptions options;
    options.region = {center_, span_};
    options.size = size();
    options.scale = devicePixelRatioF();
    options.dark = dark();
    return options.cacheKey();
}

void MapPicture::load() {
    if (width() < 1 || height() < 1 || !isVisible()) return;
    const QString key = cacheKey();
    if (key == loadingKey_ && snapshotter_ && snapshotter_->running()) return;
    if (const QImage* cached = MapPictureCache::shared().find(key)) {
        if (snapshotter_) snapshotter_->cancel();
        image_ = *cached;
        opacity_ = 1;
        update();
        return;
    }
    if (!explicitTiles_) tiles_ = TileStore::forBase(MapBase::Standard);  // pictures always show the standard map
    if (!snapshotter_) {
        snapshotter_ = new MapSnapshotter(tiles_, this);
        connect(snapshotter_, &MapSnapshotter::finished, this, [this](const QImage& image, const QString& doneKey) {
            // A picture of older inputs is dropped: the key moved on.
            if (doneKey != cacheKey() || image.isNull()) return;
            MapPictureCache::shared().store(doneKey, image);
            const bool first = image_.isNull();
            image_ = image;
            if (first) {
                if (!fade_) {
                    fade_ = new QVariantAnimation(this);
                    fade_->setDuration(kFadeMs);
                    fade_->setStartValue(0.0);
                    fade_->setEndValue(1.0);
                    fade_->setEasingCurve(QEasingCurve::OutCubic);
                    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                        opacity_ = v.toDouble();
                        update();
                    });
                }
                fade_->start();
            }
            update();
            emit pictureShown();
        });
    }
    loadingKey_ = key;
    SnapshotOptions options;
    options.region = {center_, span_};
    options.size = size();
    options.scale = devicePixelRatioF();
    options.dark = dark();
    snapshotter_->start(options);
}

void MapPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), MapColors::forScheme(dark()).canvas);
    if (image_.isNull()) return;
    painter.setOpacity(opacity_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), image_);
}

void MapPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    load();
}

void MapPicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    load();
}

void MapPicture::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Off screen: an unfinished picture is abandoned.
    if (snapshotter_) snapshotter_->cancel();
}

}  // namespace qv::design
