#include <gtest/gtest.h>

#include "app/kit/PopUpMenu.h"
#include "app/shared/widgets/WidgetConfigSheet.h"
#include "core/model/Account.h"
#include "core/model/Car.h"
#include "support/TestHome.h"

namespace widget_config_sheet_test {

using namespace qv::app::widgets;
using qv::app::WidgetConfigSheet;
using qv::design::PopUpButton;

qv::Summary twoCars() {
    qv::Summary summary;
    std::vector<qv::Vehicle> cars(2);
    cars[0].vin = "5YJ3E7EB2NF000001";
    cars[0].name.wrappedValue = std::string("Nova");
    cars[1].vin = "7SAYGDEE9PF000002";  // no name: shown by its VIN
    summary.vehicles = cars;
    return summary;
}

std::vector<std::string> values(const std::vector<ConfigChoice>& choices) {
    std::vector<std::string> out;
    for (const auto& choice : choices) out.push_back(choice.value);
    return out;
}

TEST(WidgetConfigForm, CarChoicesKeepTheChosenCar) {
    const auto listed = carChoices(twoCars(), std::string("5YJ3E7EB2NF000001"));
    EXPECT_EQ(values(listed), (std::vector<std::string>{"", "5YJ3E7EB2NF000001", "7SAYGDEE9PF000002"}));
    EXPECT_EQ(listed[0].title, "The car selected in Quorvel");
    EXPECT_EQ(listed[1].title, "Nova");
    EXPECT_EQ(listed[2].title, "7SAYGDEE9PF000002");

    // A car that left the list (or no list cached) stays offered, so that
    // saving the form does not quietly switch the widget to another car.
    for (const auto& summary : {std::optional(twoCars()), std::optional<qv::Summary>()}) {
        const auto kept = carChoices(summary, std::string("5YJ3E1EA7KF000009"));
        EXPECT_EQ(kept.back().value, "5YJ3E1EA7KF000009");
        EXPECT_EQ(kept.back().title, "5YJ3E1EA7KF000009");
    }
    EXPECT_EQ(carChoices(std::nullopt, std::nullopt).size(), 1u);
}

TEST(WidgetConfigForm, RowsBySizeAndButtons) {
    struct Case {
        WidgetSize size;
        ButtonsMode mode;
        bool buttonsMode;
        bool buttons;
    };
    const Case cases[] = {
        {WidgetSize::small, ButtonsMode::app, false, false},
        {WidgetSize::small, ButtonsMode::custom, false, false},  // no row of buttons to choose for
        {WidgetSize::medium, ButtonsMode::app, true, false},
        {WidgetSize::medium, ButtonsMode::custom, true, true},
        {WidgetSize::large, ButtonsMode::app, true, false},
        {WidgetSize::large, ButtonsMode::custom, true, true},
    };
    for (const Case& c : cases) {
        const ConfigRows rows = configRows(c.size, c.mode);
        EXPECT_EQ(rows.buttonsMode, c.buttonsMode) << int(c.size) << int(c.mode);
        EXPECT_EQ(rows.buttons, c.buttons) << int(c.size) << int(c.mode);
    }
}

TEST(WidgetConfigForm, ChoicesInTheOrderOffered) {
    EXPECT_EQ(values(themeChoices()), (std::vector<std::string>{"auto", "app", "art", "light", "dark", "space"}));
    EXPECT_EQ(themeChoices()[1].subtitle, "Whatever Quorvel is set to");
    EXPECT_EQ(values(buttonsModeChoices()), (std::vector<std::string>{"app", "custom"}));
    const auto buttons = buttonChoices();
    ASSERT_EQ(buttons.size(), 14u);
    EXPECT_EQ(buttons.front().value, "none");
    EXPECT_EQ(buttons.back().title, "Trunk");
}

PopUpButton* picker(WidgetConfigSheet& sheet, int index) {
    auto pickers = sheet.findChildren<PopUpButton*>();
    return pickers.at(index);
}

void choose(PopUpButton* button, const char* value) {
    const int at = button->findData(QString::fromLatin1(value));
    ASSERT_GE(at, 0) << value;
    button->setCurrentIndex(at);
    emit button->activated(at);
}

// What the member picks is what the widget gets; rows that the size does
// not show leave their part of the configuration as it was.
TEST(WidgetConfigSheet, ChosenRowsBecomeTheConfiguration) {
    qv::test::TestHome home;
    PlacedWidget large = newWidget(WidgetKind::controls);
    large.config.button = {"lock", "horn", "none", "frunk", "windows"};
    WidgetConfigSheet sheet(large, twoCars());
    ASSERT_EQ(sheet.findChildren<PopUpButton*>().size(), 8);  // car, theme, buttons, five buttons
    EXPECT_EQ(sheet.config(), large.config);                  // untouched: unchanged

    choose(picker(sheet, 0), "7SAYGDEE9PF000002");
    choose(picker(sheet, 1), "space");
    EXPECT_FALSE(picker(sheet, 3)->isVisibleTo(&sheet));  // the buttons follow the app
    choose(picker(sheet, 2), "custom");
    EXPECT_TRUE(picker(sheet, 3)->isVisibleTo(&sheet));
    choose(picker(sheet, 4), "trunk");
    const CarConfig chosen = sheet.config();
    EXPECT_EQ(chosen.car, "7SAYGDEE9PF000002");
    EXPECT_EQ(chosen.theme, "space");
    EXPECT_EQ(chosen.buttons, ButtonsMode::custom);
    EXPECT_EQ(chosen.button, (std::array<std::string, 5>{"lock", "trunk", "none", "frunk", "windows"}));
    EXPECT_EQ(chosen.customButtonIds(), (std::vector<std::string>{"lock", "trunk", "frunk", "windows"}));

    choose(picker(sheet, 0), "");
    EXPECT_EQ(sheet.config().car, std::nullopt);  // back to the selected car

    PlacedWidget small = newWidget(WidgetKind::battery);
    small.config.buttons = ButtonsMode::custom;
    small.config.car = "5YJ3E1EA7KF000009";  // no longer listed
    WidgetConfigSheet smallSheet(small, twoCars());
    EXPECT_EQ(smallSheet.findChildren<PopUpButton*>().size(), 2);
    EXPECT_EQ(smallSheet.config(), small.config);
}

}  // namespace widget_config_sheet_test
