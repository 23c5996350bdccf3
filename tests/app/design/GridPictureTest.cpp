// A picture of a resampled drawing, taken on the painter's pixel grid and
// copied over, gives the pixels the drawing gives, over any ground; a painter
// that records, or scales, draws directly.

#include <gtest/gtest.h>

#include <QPicture>
#include <QRandomGenerator>

#include "app/design/GridPicture.h"

namespace qv::design {
namespace {

QImage noise(QSize size, quint32 seed, bool translucent) {
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = translucent ? int(random.bounded(256)) : 255;
            image.setPixel(x, y,
                           qRgba(int(random.bounded(alpha + 1)), int(random.bounded(alpha + 1)),
                                 int(random.bounded(alpha + 1)), alpha));
        }
    return image;
}

TEST(GridPictureTest, ACopiedPictureGivesThePixelsTheDrawingGives) {
    const QImage ground = noise({240, 160}, 1, false);
    const QImage photo = noise({300, 150}, 2, true);  // drawn smaller
    const QImage shadow = noise({40, 20}, 3, true);   // drawn larger
    const QRectF targets[] = {{10.3, 7.7, 151.4, 75.7}, {5, 5, 120, 60}, {0.5, 0.25, 220.2, 140.1}};
    for (const QImage* source : {&photo, &shadow})
        for (const QRectF& target : targets)
            for (const bool smoothEdges : {true, false}) {
                SCOPED_TRACE(std::to_string(source->width()) + " at " + std::to_string(target.x()) +
                             (smoothEdges ? " smoothed" : ""));
                QImage direct = ground, copied = ground;
                const auto paint = [&](QPainter& painter) { painter.drawImage(target, *source); };
                QPainter::RenderHints hints = QPainter::SmoothPixmapTransform;
                if (smoothEdges) hints |= QPainter::Antialiasing;
                {
                    QPainter painter(&direct);
                    painter.translate(9, 4);
                    painter.setRenderHints(hints);
                    paint(painter);
                }
                {
                    QPainter painter(&copied);
                    painter.translate(9, 4);
                    const std::optional<QRect> box = gridBox(painter, target);
                    ASSERT_TRUE(box);
                    painter.drawImage(box->topLeft(), gridPicture(*box, hints, paint));
                }
                EXPECT_EQ(direct, copied);
            }
}

TEST(GridPictureTest, OnlyADrawingPainterMovedByWholePixelsTakesAPicture) {
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    const QRectF bounds(2.5, 3.5, 20, 10);
    {
        QPainter painter(&image);
        EXPECT_EQ(gridBox(painter, bounds), QRect(1, 2, 23, 13));
        painter.translate(0.5, 0);
        EXPECT_FALSE(gridBox(painter, bounds));
        painter.resetTransform();
        painter.scale(2, 2);
        EXPECT_FALSE(gridBox(painter, bounds));
    }
    QPicture recording;
    QPainter recorder(&recording);
    EXPECT_FALSE(gridBox(recorder, bounds));
}

}  // namespace
}  // namespace qv::design
