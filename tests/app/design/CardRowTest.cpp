#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "app/design/CardRow.h"
#include "app/design/CardStyle.h"
#include "app/design/Environment.h"
#include "support/TestHome.h"

namespace qv::design {
namespace {

TEST(CardRow, SlotsFollowTheColumnRule) {
    struct Case {
        const char* why;
        qreal width;
        int columns;
        std::vector<int> spans;
        std::vector<std::pair<qreal, qreal>> places;  // x, width
    };
    const Case cases[] = {
        {"three columns", 372, 3, {1, 2}, {{0, 116}, {128, 244}}},
        {"spans clamp to 1…c", 372, 3, {0, -2, 7}, {{0, 116}, {128, 116}, {256, 372}}},
        {"no room for the gaps", 10, 3, {1, 2}, {{0, 0}, {12, 12}}},
        {"no width", 0, 2, {2}, {{0, 12}}},
        {"past the columns runs off the edge", 300, 2, {2, 1}, {{0, 300}, {312, 144}}},
        {"zero columns count as one", 100, 0, {1}, {{0, 100}}},
    };
    for (const auto& c : cases) {
        const auto places = cardRowSlots(c.width, c.columns, 12, c.spans);
        ASSERT_EQ(places.size(), c.places.size()) << c.why;
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_DOUBLE_EQ(places[i].x, c.places[i].first) << c.why << " #" << i;
            EXPECT_DOUBLE_EQ(places[i].width, c.places[i].second) << c.why << " #" << i;
        }
    }
}

Card* cardWithLines(int lines, bool inset = true) {
    auto* card = new Card(inset);
    auto* column = new QVBoxLayout(card);
    for (int i = 0; i < lines; ++i) column->addWidget(new QLabel("line"));
    return card;
}

TEST(CardRow, OnlyFillingCardsTakeTheRowHeight) {
    qv::test::TestHome home;
    QWidget row;
    auto* layout = new CardRowLayout(3, 12, &row);
    auto* tall = cardWithLines(8);  // the tallest sets the row's height
    auto* filling = cardWithLines(1);
    filling->setFillsRow(true);
    auto* plain = cardWithLines(1);
    // A card inside the filling card stays at its own height.
    auto* nested = cardWithLines(1);
    filling->layout()->addWidget(nested);
    layout->addWidget(tall, 1);
    layout->addWidget(filling, 1);
    layout->addWidget(plain, 1);
    row.resize(372, layout->heightForWidth(372));
    row.show();
    layout->activate();

    EXPECT_EQ(tall->geometry(), QRect(0, 0, 116, row.height()));
    EXPECT_EQ(filling->geometry(), QRect(128, 0, 116, row.height()));
    EXPECT_EQ(plain->geometry().x(), 256);
    EXPECT_LT(plain->height(), row.height());
    EXPECT_LT(nested->height(), filling->height() - CardStyle::kInsetPadding.top());

    // The stretched card keeps its content at the top, at its own height.
    QApplication::processEvents();
    const QWidget* line = filling->layout()->itemAt(0)->widget();
    EXPECT_EQ(line->height(), line->sizeHint().height());
    EXPECT_LT(line->y(), CardStyle::kInsetPadding.top() + line->height());

    // The dashboard's switch stretches every card of the row.
    layout->setCardsFillRow(true);
    layout->activate();
    EXPECT_EQ(plain->height(), row.height());
}

TEST(CardStyleTest, InsetPadsAndRadiusFollowsTheAppearance) {
    qv::test::TestHome home;
    Card inset(true), bare(false);
    EXPECT_EQ(inset.contentsMargins().left(), 19);
    EXPECT_EQ(inset.contentsMargins().top(), 17);
    EXPECT_EQ(bare.contentsMargins().left(), 0);
    EXPECT_EQ(bare.contentsMargins().top(), 0);
    // The frame underneath resets the margins when it is polished (shown),
    // moved or restyled: the padding must hold.
    inset.show();
    QApplication::processEvents();
    QEvent styleChange(QEvent::StyleChange);
    QApplication::sendEvent(&inset, &styleChange);
    EXPECT_EQ(inset.contentsMargins().left(), 19);
    EXPECT_EQ(inset.contentsMargins().top(), 17);
    EXPECT_EQ(CardStyle::radius(Appearance::Space), 16);
    EXPECT_EQ(CardStyle::radius(Appearance::Art), 10);
    EXPECT_EQ(CardStyle::radius(Appearance::Auto), 15);
}

// An opaque card leaves the part of its shadow it hides undrawn: the picture
// is the one of every layer drawn in full (replayed from a recording, which
// draws them all), pixel for pixel, over a noisy ground, whatever the card's
// place between pixels and the painter's whole-pixel offset.
TEST(CardStyleTest, TheShadowLeftUndrawnUnderAnOpaqueCardChangesNoPixel) {
    QImage ground(320, 220, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator noise(7);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x) ground.setPixel(x, y, noise.generate() | 0xff000000u);
    const QRectF places[] = {{10, 10, 240, 160}, {10.5, 9.25, 239.3, 161.7}, {3, 4, 31, 40}, {0.75, 2, 20, 18}};
    for (const Appearance appearance : {Appearance::Light, Appearance::Dark, Appearance::Art, Appearance::Space}) {
        ScopedAppearance scoped(appearance);
        const Scheme scheme = schemeFor(appearance);
        for (const QRectF& place : places) {
            SCOPED_TRACE(std::string(appearanceName(appearance)) + " at " + std::to_string(place.x()));
            QImage drawn = ground, replayed = ground;
            {
                QPainter painter(&drawn);
                painter.translate(13, 7);
                CardStyle::paintBackground(painter, place, appearance, scheme);
            }
            QPicture recording;
            {
                QPainter painter(&recording);
                CardStyle::paintBackground(painter, place, appearance, scheme);
            }
            {
                QPainter painter(&replayed);
                painter.translate(13, 7);
                painter.drawPicture(0, 0, recording);
            }
            EXPECT_EQ(drawn, replayed);
        }
    }
}

// A background painted for a small area that it is told of (a pulse's frame
// in a card) gives there the pixels the shapes give, on a noisy ground:
// inside the straight edges, where it is filled as rectangles, on an edge,
// over a corner and over the shadow.
TEST(CardStyleTest, APaintToldItsAreaGivesThePixelsOfTheShapes) {
    QImage ground(240, 140, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator noise(11);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x) ground.setPixel(x, y, noise.generate() | 0xff000000u);
    const QRectF places[] = {{10, 10, 200, 100}, {10.5, 9.25, 199.3, 101.7}};
    const QRect areas[] = {{60, 40, 6, 7}, {10, 60, 12, 10}, {8, 8, 20, 20}, {100, 105, 8, 8}};
    for (const Appearance appearance : {Appearance::Light, Appearance::Dark, Appearance::Art, Appearance::Space}) {
        ScopedAppearance scoped(appearance);
        const Scheme scheme = schemeFor(appearance);
        for (const QRectF& place : places)
            for (const QRect& area : areas) {
                SCOPED_TRACE(std::string(appearanceName(appearance)) + " at " + std::to_string(place.x()) + ", area " +
                             std::to_string(area.x()) + "," + std::to_string(area.y()));
                // Clipped to the area either way, as a paint event clips.
                const auto painted = [&](const QRect& told) {
                    QImage image = ground;
                    QPainter painter(&image);
                    painter.setClipRect(area);
                    CardStyle::paintBackground(painter, place, appearance, scheme, told);
                    return image;
                };
                EXPECT_EQ(painted({}), painted(area));
            }
    }
}

TEST(StatusStrip, MarginsOnlyOnTheStripEdges) {
    EXPECT_EQ(clearOfStatusStrip({}), QMargins());
    EXPECT_EQ(clearOfStatusStrip({Qt::LeftEdge, 44}), QMargins(44, 0, 0, 0));
    EXPECT_EQ(clearOfStatusStrip({Qt::LeftEdge | Qt::RightEdge, 30}), QMargins(30, 0, 30, 0));
}

}  // namespace
}  // namespace qv::design
