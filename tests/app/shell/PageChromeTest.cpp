// The page chrome: the standard button's sizes, looks and behaviour, the page
// foot and the car picker.

#include <gtest/gtest.h>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/model/AppModel.h"
#include "app/shell/CarPicker.h"
#include "app/shell/PageChromeButton.h"
#include "app/shell/PageChromeFoot.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace {

using design::Appearance;
using shell::QVBtn;
using shell::QVBtnKind;

TEST(PageChromeButtonTest, Geometry) {
    struct Case {
        bool small;
        std::optional<qreal> height;
        std::optional<qreal> minHit;
        Appearance appearance;
        shell::QVBtnGeometry expected;
    };
    const Case cases[] = {
        {false, std::nullopt, std::nullopt, Appearance::Light, {15, 34, 0, 11}},
        {true, std::nullopt, std::nullopt, Appearance::Dark, {11, 28, 0, 7}},
        {true, 28, std::nullopt, Appearance::Space, {13, 28, 0, 6}},  // a given height pads 13, radius stays small
        {false, 40, std::nullopt, Appearance::Art, {13, 40, 0, 7}},
        {false, std::nullopt, 44, Appearance::Space, {15, 34, 5, 9}},
        {true, std::nullopt, 20, Appearance::Art, {11, 28, 0, 4}},  // below the visual height: nothing
    };
    for (const auto& c : cases) {
        const auto g = shell::btnGeometry(c.small, c.height, c.minHit, c.appearance);
        EXPECT_EQ(g.horizontalPadding, c.expected.horizontalPadding);
        EXPECT_EQ(g.visualHeight, c.expected.visualHeight);
        EXPECT_EQ(g.hitPadding, c.expected.hitPadding);
        EXPECT_EQ(g.radius, c.expected.radius);
    }
}

TEST(PageChromeButtonTest, LooksByKindAndLiveness) {
    design::ScopedAppearance light(Appearance::Light);
    const QColor ink("#0a0a09");
    const QColor well("#efeee9");
    const auto restingPrimary = shell::btnColors(QVBtnKind::primary, false);
    EXPECT_EQ(restingPrimary.fill.resolved(), well);
    EXPECT_EQ(restingPrimary.foreground.resolved(), ink);
    EXPECT_NE(restingPrimary.border.resolved(), ink);  // the hairline
    const auto livePrimary = shell::btnColors(QVBtnKind::primary, true);
    EXPECT_EQ(livePrimary.fill.resolved(), ink);
    EXPECT_EQ(livePrimary.border.resolved(), ink);
    EXPECT_EQ(livePrimary.foreground.resolved(), QColor("#f6f6f3"));
    for (bool live : {true, false}) {
        const auto ghost = shell::btnColors(QVBtnKind::ghost, live);
        EXPECT_EQ(ghost.fill.resolved().alpha(), 0);
        EXPECT_EQ(ghost.border.resolved().alpha(), 0);
        EXPECT_EQ(ghost.shadow.resolved().alpha(), 0);
    }
}

TEST(PageChromeButtonTest, BusyOrDisabledBlocksTheAction) {
    qv::test::TestHome home;
    int ran = 0;
    QVBtn button("Save", QVBtnKind::primary, [&] { ++ran; });
    button.click();
    EXPECT_EQ(ran, 1);

    button.setBusy(true);
    button.setActionEnabled(false);
    EXPECT_TRUE(button.live());  // busy keeps the live colours
    EXPECT_FALSE(button.isEnabled());
    button.click();
    EXPECT_EQ(ran, 1);

    button.setBusy(false);
    EXPECT_FALSE(button.live());
    EXPECT_FALSE(button.isEnabled());
    button.setActionEnabled(true);
    button.click();
    EXPECT_EQ(ran, 2);

    // A long title widens the button rather than cutting it.
    QVBtn longer("Save and send to every car of the account", QVBtnKind::plain);
    EXPECT_GT(longer.sizeHint().width(), button.sizeHint().width() * 3);
    button.setMinHitHeight(44);
    EXPECT_EQ(button.sizeHint().height(), 44);
}

TEST(PageFootTest, MarginAndSpaceBackdrop) {
    EXPECT_EQ(shell::pageFootMargin(0), 0);
    EXPECT_EQ(shell::pageFootMargin(-3), 0);
    EXPECT_EQ(shell::pageFootMargin(40), 54);

    qv::test::TestHome home;
    auto& preference = design::AppearancePreference::instance();
    const std::string before(design::appearanceName(preference.value()));
    preference.set("light");
    QWidget page;
    QWidget content(&page);
    auto* foot = shell::PageFoot::apply(&page, &content, QMargins(4, 4, 4, 4));
    EXPECT_FALSE(foot->showsBackdrop());
    EXPECT_EQ(content.contentsMargins().bottom(), 4);
    design::setBarInsets(&page, 0, 40);
    EXPECT_EQ(content.contentsMargins().bottom(), 4 + 54);
    preference.set("space");
    EXPECT_TRUE(foot->showsBackdrop());
    preference.set("art");
    EXPECT_FALSE(foot->showsBackdrop());
    preference.set(before);

    shell::setPageTitle(&page, "Charges");
    EXPECT_EQ(shell::pageTitle(&content), "Charges");
}

TEST(CarPickerTest, GivesWayWhileTheChromeShowsCars) {
    qv::test::TestHome home;
    AppModel model;
    QWidget other;
    design::setChromeShowsCars(&other, true);
    QWidget window;
    QWidget page(&window);
    design::setChromeShowsCars(&window, true);
    auto* picker = new shell::CarPicker(model, &page);
    window.show();
    EXPECT_FALSE(picker->offersItem());
    EXPECT_FALSE(picker->isVisible());

    design::setChromeShowsCars(&window, false);
    EXPECT_TRUE(picker->offersItem());
    EXPECT_TRUE(picker->isVisible());

    // Moved under a region whose chrome shows the cars.
    picker->setParent(&other);
    EXPECT_FALSE(picker->offersItem());
    EXPECT_TRUE(picker->isHidden());
}

}  // namespace
}  // namespace qv::app::test
