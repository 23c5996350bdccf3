#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/kit/BaselineSheet.h"
#include "app/kit/ChargeCurrentControl.h"
#include "app/kit/ChargeLimitBar.h"
#include "app/kit/Chips.h"
#include "app/kit/FieldPicker.h"
#include "app/kit/PopUpMenu.h"

namespace qv::design {
namespace {

TEST(ChargeCurrentControl, ReportsOnlyAcceptedChanges) {
    ChargeCurrentControl control;
    std::vector<double> reported;
    QObject::connect(&control, &ChargeCurrentControl::ampsChanged, [&](double amps) { reported.push_back(amps); });
    control.setState(40, std::nullopt, 32, std::nullopt);
    auto* less = control.findChild<QAbstractButton*>(QStringLiteral("qv.amps.less"));
    auto* more = control.findChild<QAbstractButton*>(QStringLiteral("qv.amps.more"));
    ASSERT_TRUE(less && more);
    EXPECT_FALSE(more->isEnabled());
    less->click();
    control.request(32);  // the maximum chip while already there
    EXPECT_EQ(reported, (std::vector<double>{32}));
    EXPECT_EQ(control.amps(), 32);
}

TEST(ChargeCurrentControl, PresetsAreKitChipsThatFollowTheValue) {
    ChargeCurrentControl control;
    std::vector<double> reported;
    QObject::connect(&control, &ChargeCurrentControl::ampsChanged, [&](double amps) { reported.push_back(amps); });
    control.setState(16, std::nullopt, 32, std::nullopt);
    const auto chips = control.findChildren<QVChip*>();
    ASSERT_EQ(chips.size(), 4);
    std::vector<QString> on;
    for (auto* chip : chips)
        if (chip->on()) on.push_back(chip->text());
    EXPECT_EQ(on, (std::vector<QString>{QStringLiteral("16 A")}));
    chips.back()->click();  // "Max · 32 A"
    EXPECT_EQ(reported, (std::vector<double>{32}));
    EXPECT_TRUE(chips.back()->on());
    EXPECT_FALSE(chips[1]->on());
}

// `x` from the bar's leading edge, at the bar's middle.
void drag(ChargeLimitBar& bar, QEvent::Type type, double x) {
    QPointF point(bar.barRect().left() + x, bar.barRect().center().y());
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, bar.mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &event);
}

TEST(ChargeLimitBar, DragFollowsAndReleaseCommitsOnce) {
    ChargeLimitBar bar;
    bar.resize(200 + 2 * ChargeLimitBar::kSideInset, bar.sizeHint().height());
    ASSERT_EQ(bar.barRect().width(), 200);
    bar.setLimit(80);
    std::vector<double> moves;
    std::vector<double> commits;
    QObject::connect(&bar, &ChargeLimitBar::limitChanged, [&](double limit) { moves.push_back(limit); });
    QObject::connect(&bar, &ChargeLimitBar::limitCommitted, [&](double limit) { commits.push_back(limit); });
    drag(bar, QEvent::MouseButtonPress, 30);  // on the track, not the knob: nothing
    EXPECT_FALSE(bar.dragging());
    drag(bar, QEvent::MouseButtonPress, 160);
    drag(bar, QEvent::MouseMove, 146);
    drag(bar, QEvent::MouseMove, 20);
    EXPECT_TRUE(bar.dragging());
    drag(bar, QEvent::MouseButtonRelease, 20);
    EXPECT_EQ(moves, (std::vector<double>{75, 50}));
    EXPECT_EQ(commits, (std::vector<double>{50}));
    EXPECT_FALSE(bar.dragging());
}

// The bubble and the knob were drawn outside the widget (cut off) at the ends.
TEST(ChargeLimitBar, KnobAndBubbleStayInsideTheWidget) {
    for (int width : {60, 240}) {
        for (double limit : {50.0, 80.0, 100.0, 0.0}) {
            ChargeLimitBar bar;
            bar.resize(width, bar.sizeHint().height());
            bar.setLimit(limit);
            const QRectF inside(bar.rect());
            const QRectF knob = bar.knobRect();
            const QRectF enlarged = knob.adjusted(-1, -1, 1, 1);  // the drag's 1.08 scale
            EXPECT_TRUE(inside.contains(enlarged)) << width << " " << limit;
            EXPECT_TRUE(inside.contains(bar.bubbleRect())) << width << " " << limit;
            EXPECT_LE(bar.bubbleRect().bottom(), knob.top()) << "the bubble sits above the knob";
        }
    }
    ChargeLimitBar fixedLimit;
    fixedLimit.setSettable(false);  // no knob, no bubble: no room kept above
    EXPECT_EQ(fixedLimit.sizeHint().height(), ChargeLimitBar::kBarHeight);
}

struct SaveLog {
    std::vector<std::pair<std::string, BaselineValues>> calls;
    std::optional<std::string> answer;
};

BaselineSheet::Save recorder(SaveLog& log) {
    return [&log](const std::string& vin, const BaselineValues& values, BaselineSheet::Done done) {
        log.calls.emplace_back(vin, values);
        done(log.answer);
    };
}

BaselineSheet::Inputs someCar() {
    BaselineSheet::Inputs inputs;
    inputs.car = BaselineCar{"VIN1", std::nullopt};
    inputs.distanceUnit = "km";
    return inputs;
}

// A box Save cannot send says why under itself; nothing goes out, and the
// message goes once the box is edited.
TEST(BaselineSheet, RefusedBoxesSayWhyBesideThemselves) {
    SaveLog log;
    BaselineSheet sheet(someCar(), recorder(log));
    sheet.capacityBox()->setText(QStringLiteral("75 kWh"));
    sheet.rangeBox()->setText(QStringLiteral("-5"));
    sheet.save();
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(sheet.alertMessage()) << "no alert for a typo: the message stands beside the box";
    EXPECT_TRUE(sheet.capacityMessage().startsWith(QStringLiteral("Not a number")))
        << sheet.capacityMessage().toStdString();
    EXPECT_TRUE(sheet.rangeMessage().contains(QStringLiteral(" km, or leave the box empty.")))
        << sheet.rangeMessage().toStdString();
    EXPECT_TRUE(sheet.saveButton()->isEnabled());

    sheet.capacityBox()->setText(QStringLiteral("-5"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(sheet.capacityBox(), &backspace);  // an edit by the member: "-"
    EXPECT_EQ(sheet.capacityMessage(), QString());
    sheet.capacityBox()->setText(QStringLiteral("-5"));
    sheet.rangeBox()->setText(QStringLiteral("500"));
    sheet.save();
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(sheet.capacityMessage().startsWith(QStringLiteral("Enter 1 to 250 kWh")));
    EXPECT_EQ(sheet.rangeMessage(), QString());

    sheet.capacityBox()->setText(QStringLiteral("75"));
    sheet.save();
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(sheet.capacityMessage(), QString());
}

TEST(BaselineSheet, SavesParsedValuesAndClosesOnSuccess) {
    SaveLog log;
    BaselineSheet sheet(someCar(), recorder(log));
    sheet.capacityBox()->setText(QStringLiteral("75.5"));
    sheet.rangeBox()->setText(QStringLiteral("500"));
    sheet.save();
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].first, "VIN1");
    EXPECT_EQ(log.calls[0].second.capacityKwh, 75.5);
    EXPECT_NEAR(*log.calls[0].second.rangeMiles, 310.686, 1e-3);
    EXPECT_TRUE(sheet.saved());
    EXPECT_FALSE(sheet.saving());
}

TEST(BaselineSheet, FailureKeepsTheSheetAndTheBoxes) {
    SaveLog log;
    log.answer = "This demo is read-only";
    BaselineSheet sheet(someCar(), recorder(log));
    sheet.capacityBox()->setText(QStringLiteral("60"));
    sheet.save();
    EXPECT_EQ(sheet.alertMessage(), QStringLiteral("This demo is read-only"));
    EXPECT_EQ(sheet.capacityBox()->text(), QStringLiteral("60"));
    EXPECT_FALSE(sheet.saved());
    EXPECT_TRUE(sheet.saveButton()->isEnabled());

    log.answer = std::string();
    sheet.save();
    EXPECT_EQ(sheet.alertMessage(), QStringLiteral("Please try again."));
}

// The sheet is built from the design's controls, and Return in a box saves
// as the stock default button did.
TEST(BaselineSheet, DesignControlsAndReturnSaves) {
    SaveLog log;
    BaselineSheet sheet(someCar(), recorder(log));
    EXPECT_TRUE(sheet.findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(sheet.findChildren<QComboBox*>().isEmpty());
    sheet.capacityBox()->setText(QStringLiteral("60"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(sheet.rangeBox(), &enter);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].second.capacityKwh, 60);
    EXPECT_TRUE(sheet.saved());
}

TEST(BaselineSheet, WithoutACarSaveDoesNothing) {
    SaveLog log;
    BaselineSheet sheet(BaselineSheet::Inputs{}, recorder(log));
    sheet.save();
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(sheet.alertMessage());
}

TEST(FieldPicker, EntriesInWordsCarryTheirKeys) {
    FieldPicker picker(QStringLiteral("Field"), {{"Charging", {"DCChargingPower"}}});
    EXPECT_TRUE(picker.findChildren<QComboBox*>().isEmpty());
    auto* menu = picker.menu();
    ASSERT_EQ(menu->count(), 2);  // the heading and one entry
    EXPECT_EQ(menu->itemText(1), QStringLiteral("DC Charging Power"));
    picker.setSelection(QStringLiteral("DCChargingPower"));
    EXPECT_EQ(menu->currentIndex(), 1);
    picker.setSelection(QStringLiteral("NoSuchField"));
    EXPECT_EQ(menu->currentIndex(), -1);
    picker.setSelection(QStringLiteral("Charging"));  // a heading's text is no key
    EXPECT_EQ(menu->currentIndex(), -1);
}

// The design's own menu, worked from the keyboard: the list opens on the
// chosen entry, the arrows skip headings, Return chooses, Escape changes nothing.
TEST(FieldPicker, TheKeyboardWalksTheEntriesAndSkipsHeadings) {
    FieldPicker picker(QStringLiteral("Field"),
                       {{"Charging", {"ChargeAmps", "DCChargingPower"}}, {"Other", {"Odometer"}}});
    std::vector<QString> chosen;
    QObject::connect(&picker, &FieldPicker::selectionChanged, [&](const QString& key) { chosen.push_back(key); });
    picker.setSelection(QStringLiteral("DCChargingPower"));
    picker.show();
    auto* menu = picker.menu();
    auto key = [](QWidget* to, Qt::Key which) {
        QKeyEvent press(QEvent::KeyPress, which, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
    };

    key(menu, Qt::Key_Space);
    ASSERT_TRUE(menu->popup());
    key(menu->popup(), Qt::Key_Down);  // over the "Other" heading to the odometer
    key(menu->popup(), Qt::Key_Down);  // the last entry stays
    key(menu->popup(), Qt::Key_Return);
    EXPECT_FALSE(menu->popup());
    EXPECT_EQ(picker.selection(), QStringLiteral("Odometer"));

    key(menu, Qt::Key_Down);
    ASSERT_TRUE(menu->popup());
    key(menu->popup(), Qt::Key_Up);
    key(menu->popup(), Qt::Key_Escape);
    EXPECT_FALSE(menu->popup());
    EXPECT_EQ(picker.selection(), QStringLiteral("Odometer"));
    EXPECT_EQ(chosen, std::vector<QString>{QStringLiteral("Odometer")});
    EXPECT_EQ(menu->itemText(menu->currentIndex()), QStringLiteral("Odometer"));
}

}  // namespace
}  // namespace qv::design
