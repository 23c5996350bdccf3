// The alert picture in its four palettes: a drive with a photo, detail and
// three tiles, and a bare alert without a photo.

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "Gallery.h"
#include "app/design/ArtworkPainter.h"
#include "app/services/notify/ArtworkCard.h"

namespace qv::gallery {
namespace {

constexpr int kShownWidth = 420;
constexpr int kGap = 12;
const char* const kThemes[] = {"space", "dark", "light", "art"};

// A plain stand-in for the car's photo, so the layout shows its photo room.
QImage standInPhoto() {
    QImage photo(900, 340, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::transparent);
    QPainter p(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(QRectF(40, 120, 820, 150), 70, 70);
    body.addRoundedRect(QRectF(220, 40, 420, 140), 80, 80);
    const auto palette = design::artworkPalette("light");
    p.fillPath(body.simplified(), palette.secondaryText);
    p.setBrush(palette.text);
    p.drawEllipse(QRectF(160, 220, 120, 120));
    p.drawEllipse(QRectF(620, 220, 120, 120));
    return photo;
}

class ArtworkSheet : public QWidget {
public:
    ArtworkSheet() {
        const auto drive =
            app::notify::buildArtworkCard({"Nova: Drive ended",
                                           "12.4 km in 23 min \u00b7 2.1 kWh \u00b7 168 Wh/km \u00b7 Now at 76%",
                                           "Nova",
                                           "driveEnd",
                                           "info",
                                           1.8e12,
                                           {}});
        const auto bare = app::notify::buildArtworkCard({"Tyre pressure low",
                                                         "front left 2.3 bar, rear right 2.4 bar",
                                                         {},
                                                         "tyrePressureBelow",
                                                         "warning",
                                                         {},
                                                         {}});
        const QImage photo = standInPhoto();
        for (const char* theme : kThemes) {
            withPhoto_.push_back(design::renderArtwork(photo, drive, theme));
            withoutPhoto_.push_back(design::renderArtwork({}, bare, theme));
        }
        const int tall = withPhoto_[0].height() * kShownWidth / design::kArtworkWidth;
        const int low = withoutPhoto_[0].height() * kShownWidth / design::kArtworkWidth;
        size_ = QSize(4 * kShownWidth + 5 * kGap, tall + low + 3 * kGap);
    }

    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < 4; ++i) {
            const int x = kGap + i * (kShownWidth + kGap);
            const QImage& top = withPhoto_[std::size_t(i)];
            const QImage& bottom = withoutPhoto_[std::size_t(i)];
            const QRect upper(x, kGap, kShownWidth, top.height() * kShownWidth / top.width());
            p.drawImage(upper, top);
            p.drawImage(QRect(x, upper.bottom() + kGap, kShownWidth, bottom.height() * kShownWidth / bottom.width()),
                        bottom);
        }
    }

private:
    std::vector<QImage> withPhoto_;
    std::vector<QImage> withoutPhoto_;
    QSize size_;
};

}  // namespace

GALLERY_PAGE("notify-artwork", [] { return new ArtworkSheet; });

}  // namespace qv::gallery
