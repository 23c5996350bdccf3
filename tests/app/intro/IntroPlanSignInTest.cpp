// A plan picked in the intro before anyone signed in: the sign-in that
// follows sends it once the server's alert settings are known, the alerts
// page shows it, and it is forgotten, so that a later change on the page is
// never undone by the intro's old choice.

#include <QAbstractButton>

#include "app/alerts/NotifySetupCard.h"
#include "app/alerts/RuleRows.h"
#include "app/alerts/RulesPage.h"
#include "app/intro/IntroPlanPicker.h"
#include "app/intro/IntroPlanRow.h"
#include "app/kit/Segmented.h"
#include "app/support/PageFixture.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::test {
namespace {

using pages::IntroPlanPicker;
using pages::NotifySetupCard;
using pages::PlanRow;
using pages::RulesPage;

class IntroPlanSignInTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        commands_ = std::make_unique<CarCommandService>(*model_);
        context_ = std::make_unique<PageContext>(PageContext{*model_, requests_, *commands_, {}, &doors_});
    }

    // As the sign-in page hands over: the session is there, the model starts.
    void signInAsTheLoginDoes() {
        signIn();
        model_->setAuthed(true);
        bool done = false;
        model_->bootstrap([&] { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    }

    std::vector<Json> planPosts() const {
        std::vector<Json> bodies;
        for (const auto& entry : server_.requests())
            if (entry["method"] == "POST" && entry["path"] == "/api/app/notify/plan")
                bodies.push_back(parseJson(entry["body"].get<std::string>()));
        return bodies;
    }

    // The key of the plan the page marks; empty for the member's own mix.
    static std::string markedPlan(const RulesPage& page) {
        for (const PlanRow* row : page.planRows())
            if (row->selectedPlan()) return row->plan().key;
        return {};
    }

    std::unique_ptr<RulesPage> loadedRulesPage() {
        auto page = std::make_unique<RulesPage>(*context_);
        bool done = false;
        page->load(true, [&] { done = true; });
        EXPECT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
        return page;
    }

    PageRegistry registry_;
    PageRequests requests_{registry_};
    std::unique_ptr<CarCommandService> commands_;
    qv::test::RecordingDoors doors_;
    std::unique_ptr<PageContext> context_;
};

TEST_F(IntroPlanSignInTest, ThePlanPickedBeforeSignInReachesTheServerAndTheAlertsPageOnce) {
    {
        IntroPlanPicker picker(IntroPlanPicker::choiceFor(*model_));
        for (auto* row : picker.rows())
            if (row->objectName() == QStringLiteral("intro-plan-everything")) row->click();
    }
    ASSERT_EQ(prefs::get(prefs::introNotifyPlan), std::optional<std::string>("everything"));
    EXPECT_TRUE(planPosts().empty());  // nobody to send it for yet

    signInAsTheLoginDoes();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !planPosts().empty(); }, 5000));
    EXPECT_EQ(planPosts(), (std::vector<Json>{Json{{"plan", "everything"}}}));
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            const auto& summary = model_->summary();
            return summary && summary->settings && summary->settings->notify_plan == "everything";
        },
        5000));
    EXPECT_FALSE(prefs::has(prefs::introNotifyPlan));  // taken up: never sent again

    // The alerts page's plan picker and the rules page show it, also once
    // the car list was read from the server again.
    refreshAndWait();
    EXPECT_EQ(NotifySetupCard(*model_, {}).planPicker()->selection().toString(), QStringLiteral("everything"));
    auto page = loadedRulesPage();
    EXPECT_EQ(markedPlan(*page), "everything");

    // The member picks another plan on the page; the next refreshes leave it.
    PlanRow* essential = nullptr;
    for (PlanRow* row : page->planRows())
        if (row->plan().key == "essential") essential = row;
    ASSERT_TRUE(essential);
    page->choosePlan(essential->plan());
    ASSERT_TRUE(qv::test::waitUntil([&] { return planPosts().size() == 2; }, 5000));
    refreshAndWait();
    refreshAndWait();
    EXPECT_EQ(planPosts(), (std::vector<Json>{Json{{"plan", "everything"}}, Json{{"plan", "essential"}}}));
    EXPECT_EQ(markedPlan(*loadedRulesPage()), "essential");
    EXPECT_EQ(NotifySetupCard(*model_, {}).planPicker()->selection().toString(), QStringLiteral("essential"));
}

// Shown again to a signed-in member with no plan waiting to be sent, the
// intro marks the account's own plan, the one the Alerts page shows.
TEST_F(IntroPlanSignInTest, SignedInTheIntroMarksThePlanTheAlertsPageShows) {
    signInAsTheLoginDoes();
    refreshAndWait();
    const QString shown = NotifySetupCard(*model_, {}).planPicker()->selection().toString();
    ASSERT_FALSE(shown.isEmpty());
    IntroPlanPicker picker(IntroPlanPicker::choiceFor(*model_));
    EXPECT_EQ(QString::fromStdString(picker.choice().picked()), shown);
    EXPECT_FALSE(prefs::has(prefs::introNotifyPlan));  // nothing stored by looking
}

}  // namespace
}  // namespace qv::app::test
