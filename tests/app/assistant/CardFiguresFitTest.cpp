// A card's four figures read whole at the card's width in the panel, in
// every appearance: long durations, large efficiencies and costs shrink
// rather than lose their last digits or their unit.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLayout>

#include "app/assistant/AICardFigure.h"
#include "app/assistant/AICardView.h"
#include "app/assistant/AssistantShapes.h"
#include "app/design/Appearance.h"

namespace card_figures_fit_test {
using namespace qv;
using namespace qv::app::pages::assistant;
using qv::design::Appearance;

constexpr double kMinute = 60000;
constexpr double kStart = 1'700'000'000'000;

AICard driveCard(double miles, double kwh, double minutes) {
    Drive drive;
    drive.started_at = kStart;
    drive.ended_at = kStart + minutes * kMinute;
    drive.distance = miles;
    drive.kwh = kwh;
    AICard card;
    card.key = "d";
    card.car = "Model 3";
    card.drive = drive;
    return card;
}

AICard chargeCard(double kwh, double minutes, double cost) {
    ChargeSessionFull charge;
    charge.started_at = kStart;
    charge.ended_at = kStart + minutes * kMinute;
    charge.kwh = kwh;
    charge.soc_start = 100;
    charge.soc_end = 100;
    charge.cost = cost;
    charge.currency = "eur";
    AICard card;
    card.key = "c";
    card.car = "Model Y";
    card.charge = charge;
    return card;
}

TEST(CardFiguresFit, FourFiguresReadWholeAtThePanelsCardWidth) {
    struct Case {
        const char* what;
        AICard card;
        std::optional<std::string> unit;
    };
    const Case cases[] = {
        {"efficiency per km", driveCard(41.2, 11, 95), "km"},
        {"efficiency per mile", driveCard(18.4, 4.1, 34), "mi"},
        {"long drive, large figures", driveCard(1234.5, 99.9, 779), "km"},
        {"short hop, four-digit efficiency", driveCard(0.31, 0.6, 3), "km"},
        {"long charge with a cost", chargeCard(99.9, 719, 1234.56), std::nullopt},
    };
    for (Appearance appearance : {Appearance::Light, Appearance::Dark, Appearance::Art, Appearance::Space}) {
        design::ScopedAppearance scoped(appearance);
        for (const Case& c : cases) {
            AssistantContext context;
            const auto unit = c.unit;
            context.distanceUnit = [unit] { return unit; };
            AICardView view(context, c.card);
            view.resize(kCardWidth, view.sizeHint().height());
            view.layout()->activate();
            const auto figures = view.findChildren<AICardFigure*>();
            ASSERT_EQ(figures.size(), 8u) << c.what;  // four values, four labels
            for (const AICardFigure* figure : figures) {
                SCOPED_TRACE(std::string(c.what) + " / " + figure->text().toStdString());
                EXPECT_FALSE(figure->shownText().contains(QChar(0x2026)));
                EXPECT_LE(QFontMetricsF(figure->shownFont()).horizontalAdvance(figure->shownText()), figure->width());
                EXPECT_GT(figure->width(), 0);
            }
        }
    }
}

TEST(CardFiguresFit, AFigureKeepsItsFontWhenItFitsAndShrinksOnlyAsFarAsNeeded) {
    design::ScopedAppearance scoped(Appearance::Light);
    QFont font;
    font.setPixelSize(13);
    const QString text = QStringLiteral("223 Wh/mi");
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    EXPECT_EQ(fitFigureFont(font, text, natural + 1, 0.75), font);
    const QFont narrower = fitFigureFont(font, text, natural * 0.9, 0.75);
    EXPECT_LT(narrower.pixelSize(), 13);
    EXPECT_LE(QFontMetricsF(narrower).horizontalAdvance(text), natural * 0.9);
    // Too narrow for any allowed size: the smallest, which the caller then cuts.
    EXPECT_EQ(fitFigureFont(font, text, 5, 0.75).pixelSize(), qRound(13 * 0.75));
}

}  // namespace card_figures_fit_test
