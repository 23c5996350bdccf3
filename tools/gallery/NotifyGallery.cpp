// The alert picture in its four palettes: a drive with a photo, detail and
// three tiles, and a bare alert without a photo; and both with texts at
// their limits.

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

using Card = design::ArtworkCard;

// The two samples of a row: one drawn with the photo, one without.
struct ArtworkRow {
    Card withPhoto;
    Card withoutPhoto;
};

class ArtworkSheet : public QWidget {
public:
    explicit ArtworkSheet(const ArtworkRow& row) {
        const QImage photo = standInPhoto();
        for (const char* theme : kThemes) {
            withPhoto_.push_back(design::renderArtwork(photo, row.withPhoto, theme));
            withoutPhoto_.push_back(design::renderArtwork({}, row.withoutPhoto, theme));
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

ArtworkRow usualRow() {
    return {app::notify::buildArtworkCard({"Nova: Drive ended",
                                           "12.4 km in 23 min \u00b7 2.1 kWh \u00b7 168 Wh/km \u00b7 Now at 76%",
                                           "Nova",
                                           "driveEnd",
                                           "info",
                                           1.8e12,
                                           {}}),
            app::notify::buildArtworkCard({"Tyre pressure low",
                                           "front left 2.3 bar, rear right 2.4 bar",
                                           {},
                                           "tyrePressureBelow",
                                           "warning",
                                           {},
                                           {}})};
}

// Texts at their limits: a name that must shrink and then be cut, a heading
// and a detail of more than two lines, values wider than their tiles.
ArtworkRow longRow() {
    const std::string name = "Grandmother's long-range all-wheel-drive family car for the holidays";
    const std::string title =
        "The charge port door was left open while the car was parked outside overnight in the rain near the station";
    return {app::notify::buildArtworkCard(
                {name + ": " + title,
                 "Reaching 100% \u2014 at 99,5% now \u00b7 Parked at the far end of the multi-storey car park, "
                 "level minus three, next to the lifts that have been out of order since spring",
                 name,
                 "chargeAlmostDone",
                 "critical",
                 4e13,  // past the year 3000: no time
                 {{"Outside", "-12.5\u00b0C"}, {"Cabin", "38.5\u00b0C"}}}),
            app::notify::buildArtworkCard({title,
                                           "Travelling at 187 km/h in a zone whose limit is far, far lower than that",
                                           {},
                                           "speedAbove",
                                           "serious",
                                           1.8e12,
                                           {}})};
}

}  // namespace

GALLERY_PAGE("notify-artwork", [] { return new ArtworkSheet(usualRow()); });
GALLERY_PAGE("notify-artwork-long", [] { return new ArtworkSheet(longRow()); });

}  // namespace qv::gallery
