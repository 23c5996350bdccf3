// The live pack card while the car drives: a reading that brings new figures
// sets the card's texts and keeps its widgets; a new shape lays it out anew.

#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>

#include "app/dashboard/cards/PackCard.h"
#include "app/kit/StatRows.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace {

PackCardView driving(const std::string& power, const std::string& voltage, const std::string& rowValue) {
    PackCardView view;
    view.gaugeFraction = 0.5;
    view.temperature = "29 °C";
    view.voltage = voltage;
    view.current = "47.2";
    view.direction = 1;
    view.power = power;
    view.powerWord = "leaving the pack";
    view.balance = CellBalance{42, "42 mV", 0.3, BalanceTone::Good, "3.91 V – 3.952 V across a healthy range"};
    view.rows = {{"Capacity", rowValue, std::nullopt, true}, {"Cycles", "212", std::nullopt, false}};
    return view;
}

QSet<QWidget*> partsOf(const PackCard& card) {
    const auto parts = card.findChildren<QWidget*>();
    return {parts.begin(), parts.end()};
}

QString powerText(const PackCard& card) {
    const auto* power = card.findChild<QLabel*>(QStringLiteral("packPower"));
    return power ? power->text() : QString();
}

TEST(PackCard, NewFiguresKeepTheWidgetsAndANewShapeLaysOutAgain) {
    qv::test::TestHome home;
    PackCard card;
    card.resize(520, 420);
    card.setView(driving("−17.08 kW", "361.8", "75 kWh"));
    card.show();
    const QSet<QWidget*> before = partsOf(card);

    card.setView(driving("−12.40 kW", "362.4", "74 kWh"));
    EXPECT_EQ(partsOf(card), before) << "a reading's figures made new widgets";
    EXPECT_EQ(powerText(card), QStringLiteral("−12.40 kW"));
    QStringList rowValues;
    for (const auto* row : card.findChildren<design::KVRow*>()) rowValues << row->parts().whole;
    EXPECT_TRUE(rowValues.contains(QStringLiteral("74 kWh"))) << rowValues.join(u',').toStdString();
    bool voltageShown = false;
    for (const auto* label : card.findChildren<QLabel*>()) voltageShown |= label->text() == QStringLiteral("362.4");
    EXPECT_TRUE(voltageShown);

    // The pack at rest shows its state instead of the power: other parts.
    PackCardView resting = driving("—", "361.0", "74 kWh");
    resting.resting = true;
    resting.stateText = "Asleep";
    card.setView(resting);
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("packPower")), nullptr);
}

}  // namespace
}  // namespace qv::app::pages
