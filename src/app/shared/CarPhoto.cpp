#include "app/shared/CarPhoto.h"

#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "app/design/Colors.h"
#include "app/design/CoverageBlur.h"
#include "app/design/GridPicture.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "core/store/Preferences.h"

namespace qv::app {

namespace {
using design::Appearance;
using design::Scheme;

constexpr double kDefaultAspect = 16.0 / 9.0;
constexpr qreal kHintWidth = 320;
constexpr double kGlowBrighten = 0.06;
constexpr qreal kGlowRadius = 22;
constexpr qreal kGlowOffset = 8;
constexpr double kGlowOpacity = 0.22;
constexpr qreal kShadowRadius = 12;
constexpr qreal kShadowOffset = 14;
constexpr qreal kRingHeight = 14;
constexpr qreal kRingDrop = 8;
constexpr double kRingOpacity = 0.16;
constexpr int kBlurScale = 2;  // the silhouette is blurred at half resolution

design::Color accentColor(double opacity) { return design::accent(opacity); }

double shadowOpacity(Appearance appearance, Scheme scheme) {
    switch (appearance) {
        case Appearance::Space:
            return 0.8;
        case Appearance::Art:
            return 0.32;
        default:
            return scheme == Scheme::Dark ? 0.8 : 0.32;
    }
}

// The car's silhouette in `color`, blurred by `radius`, over a picture of
// `size` with room around it for the blur.
QImage shadowPicture(const QImage& car, const QSizeF& size, qreal dpr, const QColor& color, qreal radius) {
    const int pad = int(std::ceil(radius * 1.5));
    const QSizeF full = size.grownBy(QMarginsF(pad, pad, pad, pad));
    const double scale = dpr / kBlurScale;
    const QSize pixels = (full * scale).toSize().expandedTo(QSize(1, 1));
    QImage coverage(pixels, QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        painter.drawImage(QRectF(QPointF(pad, pad), size), car);
    }
    design::blurCoverage(coverage, design::boxRadiusForBlur(radius * scale));
    QImage silhouette(pixels, QImage::Format_ARGB32_Premultiplied);
    silhouette.fill(color);
    {
        QPainter painter(&silhouette);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, coverage);
    }
    return silhouette;
}
}  // namespace

CarPhoto::CarPhoto(qv::app::AppModel& model, const QString& vin, int size, QWidget* parent)
    : QWidget(parent), model_(model), vin_(vin), size_(size) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    design::repaintOnAppearanceChange(this);
    // A new server build renders new pictures: the stamp is part of freshness.
    connect(&model_, &qv::app::AppModel::refreshEnded, this, [this] {
        if (prefs::get(prefs::buildStamp) != loadedStamp_) reload();
    });
    reload();
}

void CarPhoto::setVin(const QString& vin) {
    if (vin == vin_) return;
    vin_ = vin;
    reload();
}

void CarPhoto::setSize(int size) {
    if (size == size_) return;
    size_ = size;
    reload();
}

void CarPhoto::setMaxHeight(std::optional<qreal> height) {
    maxHeight_ = height;
    updateGeometry();
    update();
}

void CarPhoto::setBoxWidth(std::optional<qreal> width) {
    boxWidth_ = width;
    updateGeometry();
    update();
}

void CarPhoto::setShadow(bool shadow) {
    shadow_ = shadow;
    update();
}

void CarPhoto::setAskGlow(bool glow) {
    if (glow == askGlow_) return;
    askGlow_ = glow;
    update();
}

void CarPhoto::reload() {
    // What memory holds shows at once; the disk and the server are asked on
    // a worker, the disk first so that a slow server never hides a cached car.
    present(carimage::memoryShot(vin_, size_));
    loadedStamp_ = prefs::get(prefs::buildStamp);
    const QString vin = vin_;
    const int size = size_;
    const bool haveShot = shot_.has_value();
    loader_.start([vin, size, haveShot] { return haveShot ? std::nullopt : carimage::cachedShot(vin, size); },
                  [this, vin, size](std::optional<CarShot> cached) {
                      if (cached) present(std::move(cached));
                      loader_.start([vin, size] { return carimage::load(vin, size); },
                                    [this](std::optional<CarShot> loaded) {
                                        if (loaded && !loaded->image.isNull()) present(std::move(loaded));
                                    });
                  });
}

void CarPhoto::present(std::optional<CarShot> shot) {
    shot_ = std::move(shot);
    shadowCache_ = QPixmap();
    placedCar_ = {};
    placedShadow_ = {};
    updateGeometry();
    update();
    emit shotChanged();
    emit hitPathChanged(unitHitPath());
}

double CarPhoto::aspect() const {
    if (!shot_) return kDefaultAspect;
    const QSize size = shot_->image.size();
    if (size.width() <= 0 || size.height() <= 0) return kDefaultAspect;
    return double(size.width()) / size.height();
}

QRectF CarPhoto::pictureRect() const {
    if (!shot_) return {};
    const QRectF room = QRectF(rect()).marginsRemoved(kRoom);
    if (room.width() <= 0 || room.height() <= 0) return {};
    QSizeF fitted(room.width(), room.width() / aspect());
    if (fitted.height() > room.height()) fitted = QSizeF(room.height() * aspect(), room.height());
    QRectF picture(QPointF(), fitted);
    picture.moveCenter(room.center());
    return picture;
}

QPainterPath CarPhoto::unitHitPath() const {
    const QRectF picture = pictureRect();
    if (!shot_ || picture.isEmpty() || width() <= 0 || height() <= 0) return {};
    QTransform toWidgetUnits;
    toWidgetUnits.translate(picture.x() / width(), picture.y() / height());
    toWidgetUnits.scale(picture.width() / width(), picture.height() / height());
    return toWidgetUnits.map(shot_->hitPath);
}

QSize CarPhoto::sizeHint() const {
    if (!shot_) return {0, 0};
    qreal pictureWidth = kHintWidth;
    if (boxWidth_) {
        pictureWidth = boxedWidth(*boxWidth_, shot_->trimScale);
    } else if (maxHeight_ && pictureWidth / aspect() > *maxHeight_) {
        pictureWidth = *maxHeight_ * aspect();
    }
    const QSizeF picture(pictureWidth, pictureWidth / aspect());
    return picture.grownBy(kRoom).toSize();
}

int CarPhoto::heightForWidth(int width) const {
    const qreal pictureWidth = std::max<qreal>(0, width - kRoom.left() - kRoom.right());
    qreal height = pictureWidth / aspect();
    if (!boxWidth_ && maxHeight_) height = std::min(height, *maxHeight_);
    return int(std::ceil(height + kRoom.top() + kRoom.bottom()));
}

void CarPhoto::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    shadowCache_ = QPixmap();
    emit hitPathChanged(unitHitPath());
}

QPixmap CarPhoto::shadowFor(const QColor& color, qreal radius) {
    const QRectF picture = pictureRect();
    if (!shadowCache_.isNull() && shadowColor_ == color && shadowRadius_ == radius &&
        shadowForSize_ == picture.size().toSize())
        return shadowCache_;
    const qreal dpr = devicePixelRatioF();
    shadowCache_ = QPixmap::fromImage(shadowPicture(shot_->image, picture.size(), dpr, color, radius));
    shadowColor_ = color;
    shadowRadius_ = radius;
    shadowForSize_ = picture.size().toSize();
    return shadowCache_;
}

void CarPhoto::drawPlaced(QPainter& painter, Placed& placed, const QRectF& bounds, const QString& name,
                          const std::function<void(QPainter&)>& paint) {
    const std::optional<QRect> box = design::gridBox(painter, bounds);
    // A shot without its picture's name, or a painter that cannot take the
    // picture over (a scaled or recording one): drawn as it is.
    if (!box || shot_->pictureId.isEmpty()) {
        paint(painter);
        return;
    }
    // Named by its place between pixels too: drawn again only when that changes.
    const QString key = name + QStringLiteral(":%1:%2:%3")
                                   .arg(bounds.x() - box->x(), 0, 'g', 17)
                                   .arg(bounds.y() - box->y(), 0, 'g', 17)
                                   .arg(int(painter.renderHints()));
    if (placed.key != key || placed.image.isNull()) {
        const QPainter::RenderHints hints = painter.renderHints();
        placed.image = design::gridPicture(*box, hints, paint);
        placed.key = key;
    }
    painter.drawImage(box->topLeft(), placed.image);
}

void CarPhoto::paintEvent(QPaintEvent*) {
    const QRectF picture = pictureRect();
    if (!shot_ || picture.isEmpty()) return;
    const Appearance appearance = design::currentAppearance();
    const Scheme scheme = design::currentScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Ground ring, behind everything.
    if (appearance == Appearance::Space && shadow_) {
        painter.setPen(QPen(accentColor(kRingOpacity).resolve(scheme), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(
            QRectF(picture.left(), picture.bottom() - kRingHeight + kRingDrop, picture.width(), kRingHeight));
    }

    // Shadow or glow: the glow wins.
    std::optional<std::pair<QColor, QPointF>> shade;
    qreal radius = kShadowRadius;
    if (askGlow_) {
        shade.emplace(accentColor(kGlowOpacity).resolve(scheme), QPointF(0, kGlowOffset));
        radius = kGlowRadius;
    } else if (shadow_) {
        QColor black(design::pureBlack());
        black.setAlphaF(shadowOpacity(appearance, scheme));
        shade.emplace(black, QPointF(0, kShadowOffset));
    }
    if (shade) {
        const qreal pad = std::ceil(radius * 1.5);
        const QRectF target(picture.topLeft() + shade->second - QPointF(pad, pad),
                            picture.size().grownBy(QMarginsF(pad, pad, pad, pad)));
        const QString name = QStringLiteral("car-shadow-placed:%1:%2x%3:%4:%5")
                                 .arg(shot_->pictureId)
                                 .arg(picture.width(), 0, 'g', 17)
                                 .arg(picture.height(), 0, 'g', 17)
                                 .arg(shade->first.rgba(), 8, 16, QLatin1Char('0'))
                                 .arg(radius, 0, 'g', 17);
        drawPlaced(painter, placedShadow_, target, name, [&](QPainter& on) {
            const QPixmap blurred = shadowFor(shade->first, radius);
            on.drawPixmap(target, blurred, QRectF(blurred.rect()));
        });
    }

    if (!askGlow_) {
        const QString name = QStringLiteral("car-placed:%1:%2x%3")
                                 .arg(shot_->pictureId)
                                 .arg(picture.width(), 0, 'g', 17)
                                 .arg(picture.height(), 0, 'g', 17);
        drawPlaced(painter, placedCar_, picture, name, [&](QPainter& on) { on.drawImage(picture, shot_->image); });
        return;
    }
    // Brightened over the car only, not its transparent surroundings.
    QImage lit = shot_->image.copy();
    {
        QPainter over(&lit);
        over.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor white(design::pureWhite());
        white.setAlphaF(kGlowBrighten);
        over.fillRect(lit.rect(), white);
    }
    painter.drawImage(picture, lit);
}

}  // namespace qv::app
