// The notification plan picker: what it shows as picked from the stored
// plan, that a pick is stored, and that it is handed to the model to send
// only while a member is signed in — once per tap.

#include <gtest/gtest.h>

#include "app/intro/IntroPlanPicker.h"
#include "app/intro/IntroPlanRow.h"
#include "app/intro/IntroPlans.h"
#include "app/model/ViewPreferences.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace intro_plan_picker_test {

class IntroPlanPickerTest : public ::testing::Test {
protected:
    IntroPlanChoice choice() {
        return IntroPlanChoice([this] { return authed; }, [this] { ++sends; });
    }

    qv::test::TestHome home;
    bool authed = false;
    int sends = 0;
};

TEST_F(IntroPlanPickerTest, AFirstStartMarksEssentialAndStoresNothing) {
    IntroPlanPicker picker(choice());
    ASSERT_EQ(picker.rows().size(), 3u);
    EXPECT_TRUE(picker.rows()[0]->picked());
    EXPECT_FALSE(picker.rows()[1]->picked());
    EXPECT_FALSE(prefs::has(prefs::introNotifyPlan));
}

TEST_F(IntroPlanPickerTest, TheStoredPlanIsMarked) {
    ViewPreferences::setIntroNotifyPlan("balanced");
    IntroPlanPicker picker(choice());
    EXPECT_FALSE(picker.rows()[0]->picked());
    EXPECT_TRUE(picker.rows()[1]->picked());
}

TEST_F(IntroPlanPickerTest, AnUnknownStoredPlanMarksNoneUntilATap) {
    ViewPreferences::setIntroNotifyPlan("loud");
    IntroPlanPicker picker(choice());
    for (auto* row : picker.rows()) EXPECT_FALSE(row->picked());
    picker.rows()[2]->click();
    EXPECT_TRUE(picker.rows()[2]->picked());
    EXPECT_EQ(prefs::get(prefs::introNotifyPlan), std::optional<std::string>("everything"));
}

TEST_F(IntroPlanPickerTest, SignedOutATapOnlyStores) {
    IntroPlanPicker picker(choice());
    picker.rows()[1]->click();
    EXPECT_EQ(prefs::get(prefs::introNotifyPlan), std::optional<std::string>("balanced"));
    EXPECT_EQ(sends, 0);
}

// Every tap stores and sends, also a tap on the plan already picked.
TEST_F(IntroPlanPickerTest, SignedInEachTapStoresAndSendsOnce) {
    authed = true;
    IntroPlanPicker picker(choice());
    picker.rows()[2]->click();
    EXPECT_EQ(sends, 1);
    picker.rows()[2]->click();
    EXPECT_EQ(sends, 2);
    EXPECT_EQ(prefs::get(prefs::introNotifyPlan), std::optional<std::string>("everything"));
}

TEST_F(IntroPlanPickerTest, ThePlansInOrder) {
    const auto& plans = introPlans();
    ASSERT_EQ(plans.size(), 3u);
    EXPECT_EQ(plans[0].key, "essential");
    EXPECT_EQ(plans[1].key, "balanced");
    EXPECT_EQ(plans[2].key, "everything");
    IntroPlanPicker picker(choice());
    EXPECT_EQ(picker.rows()[2]->objectName(), QStringLiteral("intro-plan-everything"));
}

}  // namespace intro_plan_picker_test
}  // namespace qv::app::pages
