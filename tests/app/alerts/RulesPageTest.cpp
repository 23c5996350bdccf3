// The rules page against the local server, with a stand-in for the desktop's
// notification service: permission, plans, cars, thresholds and the test.

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "app/alerts/AlertsLook.h"
#include "app/alerts/RuleRows.h"
#include "app/alerts/RuleSaveBatcher.h"
#include "app/alerts/RulesPage.h"
#include "app/design/CardStyle.h"
#include "app/design/ToggleStyle.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Badges.h"
#include "app/model/WriteOutcome.h"
#include "app/services/notify/FakeNotifier.h"
#include "app/support/PageFixture.h"
#include "core/model/Account.h"
#include "core/store/Preferences.h"
#include "support/ShortRequestTimeout.h"

namespace qv::app::test {
namespace {

using pages::RuleRow;
using pages::RuleSaveBatcher;
using pages::RulesPage;

class RulesPageTest : public PageFixture {
protected:
    void SetUp() override {
        notify::Notifier::install(&probe_);
        PageFixture::SetUp();
        QObject::connect(model_.get(), &AppModel::noticePosted, model_.get(),
                         [this](const Notice& notice) { notices_.push_back(QString::fromStdString(notice.text)); });
    }
    void TearDown() override {
        notify::Notifier::install(nullptr);
        PageFixture::TearDown();
    }

    std::unique_ptr<RulesPage> loadedPage() {
        auto page = std::make_unique<RulesPage>(*context_);
        bool done = false;
        page->load(false, [&] { done = true; });
        EXPECT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
        return page;
    }

    std::vector<Json> posts(const std::string& path) const {
        std::vector<Json> bodies;
        for (const auto& entry : server_.requests())
            if (entry["method"] == "POST" && entry["path"] == path)
                bodies.push_back(parseJson(entry["body"].get<std::string>()));
        return bodies;
    }

    RuleRow* row(RulesPage& page, const std::string& key) {
        for (auto* candidate : page.ruleRows())
            if (candidate->def().key == key) return candidate;
        return nullptr;
    }

    notify::FakeNotifier probe_;
    std::vector<QString> notices_;
};

TEST_F(RulesPageTest, ARuleLinkOpensThePageAtThatRule) {
    // The request comes before the rules do, as a link opens the page.
    RulesPage page(*context_);
    page.accept(PageRequest::settingsAnchor(QStringLiteral("rule:chargeComplete")));
    EXPECT_EQ(page.initialRule(), std::optional<std::string>("chargeComplete"));
    page.resize(800, 600);
    page.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page.ruleRow("chargeComplete") != nullptr; }, 5000));
    QScrollBar* bar = page.scrollArea()->verticalScrollBar();
    ASSERT_TRUE(qv::test::waitUntil([&] { return bar->value() > 0; }, 5000)) << "not left at its top";
    // The rule's row sits in the middle of what shows.
    RuleRow* row = page.ruleRow("chargeComplete");
    const QPoint shown = row->mapTo(page.scrollArea()->viewport(), QPoint(0, row->height() / 2));
    const int middle = page.scrollArea()->viewport()->height() / 2;
    // In the middle, unless the page ends before the rule could get there.
    if (bar->value() < bar->maximum())
        EXPECT_LE(std::abs(shown.y() - middle), row->height()) << shown.y() << " vs " << middle;
    else
        EXPECT_GT(shown.y(), middle - row->height());
}

TEST_F(RulesPageTest, PermissionFollowsTheDesktopService) {
    struct Case {
        NotificationPermission answer;
        const char* word;
        const char* badge;
        design::QVTone tone;
    };
    const Case cases[] = {
        {NotificationPermission::granted, "granted", "enabled", design::QVTone::Good},
        {NotificationPermission::denied, "denied", "blocked", design::QVTone::Critical},
        {NotificationPermission::notDetermined, "default", "not enabled", design::QVTone::Neutral},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        probe_.answer = c.answer;
        auto page = loadedPage();
        EXPECT_EQ(page->permission(), QString::fromUtf8(c.word));
        EXPECT_EQ(page->permissionBadge()->text(), QString::fromUtf8(c.badge));
        EXPECT_EQ(page->permissionBadge()->tone(), c.tone);
    }
}

TEST_F(RulesPageTest, RulesArriveInGroupsAndACustomMixAsksBeforeAPlan) {
    auto page = loadedPage();
    EXPECT_EQ(page->groupTitles(), (QStringList{"Battery", "Charging", "Security", "Tyres", "Automations"}));
    ASSERT_EQ(page->planRows().size(), 3u);
    for (auto* plan : page->planRows()) EXPECT_FALSE(plan->selectedPlan());  // the sample values are a custom mix
    EXPECT_TRUE(page->planFooterText().startsWith(QStringLiteral("Custom: your own mix.")));

    page->choosePlan(page->planRows()[1]->plan());  // "everything"
    ASSERT_NE(page->confirmation(), nullptr);
    EXPECT_EQ(page->confirmation()->title(), QStringLiteral("Switch to Everything?"));
    EXPECT_TRUE(posts("/api/app/notify/plan").empty());
    page->confirmation()->choose(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !notices_.empty(); }, 5000));
    EXPECT_EQ(notices_.back(), QStringLiteral("Notifications: Everything"));
    EXPECT_EQ(posts("/api/app/notify/plan"), (std::vector<Json>{parseJson(R"({"plan":"everything"})")}));
    EXPECT_TRUE(page->planRows()[1]->selectedPlan());
    EXPECT_EQ(model_->summary()->settings->notify_plan, "everything");
    EXPECT_TRUE(model_->summary()->settings->notify_plan_asked.value_or(false));

    // From a plan, another plan switches at once.
    notices_.clear();
    page->choosePlan(page->planRows()[0]->plan());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !notices_.empty(); }, 5000));
    EXPECT_EQ(posts("/api/app/notify/plan").size(), 2u);
}

TEST_F(RulesPageTest, ThresholdEditsAreBatchedAndTheFieldKeepsWhatIsTyped) {
    auto page = loadedPage();
    auto* low = row(*page, "lowBattery");
    ASSERT_NE(low, nullptr);
    ASSERT_NE(low->field(), nullptr);
    EXPECT_EQ(low->field()->text(), QStringLiteral("20"));
    EXPECT_TRUE(low->toggle()->isChecked());

    page->show();
    QApplication::setActiveWindow(page.get());
    low->field()->setFocus();
    ASSERT_TRUE(qv::test::waitUntil([&] { return low->field()->hasFocus(); }, 2000));
    for (const char* typed : {"0", "0.", "2.5"}) {
        low->field()->setText(QString::fromUtf8(typed));
        emit low->field()->textEdited(low->field()->text());
        // Mid-entry the text stays as typed, even where it reads as 0.
        EXPECT_EQ(low->field()->text(), QString::fromUtf8(typed));
    }
    EXPECT_TRUE(low->toggle()->isChecked());
    ASSERT_TRUE(
        qv::test::waitUntil([&] { return !posts("/api/app/settings").empty() && !page->saver()->saving(); }, 5000));
    const auto saves = posts("/api/app/settings");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["notify_rules"]["lowBattery"], 2.5);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !notices_.empty(); }, 5000));
    EXPECT_EQ(notices_.back(), QStringLiteral("Saved"));
    EXPECT_EQ(model_->summary()->settings->notify_rules->at("lowBattery"), JSONValue::number(2.5));
}

TEST_F(RulesPageTest, CarsSwitchOffOnlyOnceTheServerAgreesAndTheTestIsSent) {
    auto page = loadedPage();
    const auto toggles = page->carToggles();
    ASSERT_EQ(toggles.size(), 2u);
    ASSERT_TRUE(toggles[0]->isChecked());
    toggles[0]->click();
    EXPECT_TRUE(toggles[0]->isChecked());  // until the server has taken it
    ASSERT_TRUE(qv::test::waitUntil([&] { return !notices_.empty(); }, 5000));
    EXPECT_EQ(notices_.back(), QStringLiteral("Saved"));
    EXPECT_FALSE(page->carToggles()[0]->isChecked());
    const auto muted = prefs::get(prefs::notifyMutedVins);
    EXPECT_EQ(muted, (std::vector<std::string>{kNova, kComet}));  // the second car was off already

    notices_.clear();
    page->sendTest();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !notices_.empty(); }, 5000));
    EXPECT_EQ(notices_.back(), QStringLiteral("Test sent"));
    ASSERT_EQ(probe_.posted.size(), 1u);
    EXPECT_EQ(probe_.posted[0].summary + QStringLiteral(": ") + probe_.posted[0].body,
              QStringLiteral("Quorvel: Test notification \u2014 alerts will look like this."));
    EXPECT_FALSE(probe_.posted[0].carActions);

    // Nothing shown: the member reads why rather than "Test sent".
    notices_.clear();
    probe_.answer = NotificationPermission::notDetermined;
    page->sendTest();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !notices_.empty(); }, 5000));
    EXPECT_EQ(notices_.back(), QStringLiteral("Couldn't show the test notification: ") + probe_.refusal);
}

TEST_F(RulesPageTest, AFigureOutsideTheRulesRangeIsRefusedBesideTheFieldAndNotSaved) {
    auto page = loadedPage();
    auto* low = row(*page, "lowBattery");
    auto* tyre = row(*page, "tirePressure");
    ASSERT_TRUE(low && tyre && low->field() && tyre->field());
    const auto type = [](RuleRow* into, const char* text) {
        into->field()->setText(QString::fromUtf8(text));
        emit into->field()->textEdited(into->field()->text());
    };
    const struct {
        RuleRow* row;
        const char* typed;
        const char* problem;
    } refused[] = {
        {low, "-5", "Use 1 to 100 % (0 turns it off)."},
        {low, "99999", "Use 1 to 100 % (0 turns it off)."},
        {low, "abc", "Not a number. Use 1 to 100 % (0 turns it off)."},
        {tyre, "1000", "Use 0.5 to 6 bar (0 turns it off)."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        type(c.row, c.typed);
        EXPECT_EQ(c.row->problem(), QString::fromUtf8(c.problem));
        EXPECT_EQ(c.row->field()->text(), QString::fromUtf8(c.typed));  // left as typed, to be mended
        // Return is the member's "save": it says why nothing was saved.
        emit c.row->field()->returnPressed();
        ASSERT_FALSE(notices_.empty());
        EXPECT_EQ(notices_.back(),
                  c.row->toggle()->text() + QStringLiteral(" not saved: ") + QString::fromUtf8(c.problem));
    }
    qv::test::settle(RuleSaveBatcher::kPauseMs + 300);
    EXPECT_TRUE(posts("/api/app/settings").empty());
    EXPECT_EQ(page->values().at("lowBattery"), JSONValue::number(20));
    EXPECT_TRUE(low->toggle()->isChecked());

    // Mended, it is saved; the toast names the figure still refused.
    notices_.clear();
    type(low, "25");
    EXPECT_TRUE(low->problem().isEmpty());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !notices_.empty(); }, 5000));
    const auto saves = posts("/api/app/settings");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["notify_rules"]["lowBattery"], 25);
    EXPECT_EQ(saves[0]["notify_rules"]["tirePressure"], 0);
    EXPECT_EQ(notices_.back(), QStringLiteral("Saved, except Tyre pressure low: Use 0.5 to 6 bar (0 turns it off)."));
}

// Two cars switched while the server is slow: neither switch calls the other
// off; both reach the server and both report.
TEST_F(RulesPageTest, TwoCarSwitchesUnderWayBothReachTheServerAndBothReport) {
    auto page = loadedPage();
    server_.fault(
        Json{{"path", "/api/app/settings"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 600}, {"count", 2}});
    const auto toggles = page->carToggles();
    ASSERT_EQ(toggles.size(), 2u);
    ASSERT_TRUE(toggles[0]->isChecked());
    ASSERT_FALSE(toggles[1]->isChecked());
    toggles[0]->click();
    toggles[1]->click();
    EXPECT_EQ(page->actionsUnderWay(), 2);
    ASSERT_TRUE(qv::test::waitUntil([&] { return page->actionsUnderWay() == 0; }, 10000));

    std::vector<Json> cars;
    for (const auto& body : posts("/api/app/settings")) cars.push_back(body["notify_cars"]);
    ASSERT_EQ(cars.size(), 2u);
    for (const auto& expected :
         {std::string(R"({")") + kNova + R"(":false})", std::string(R"({")") + kComet + R"(":true})"})
        EXPECT_NE(std::find(cars.begin(), cars.end(), parseJson(expected)), cars.end()) << expected;
    EXPECT_EQ(std::count(notices_.begin(), notices_.end(), QStringLiteral("Saved")), 2);
    EXPECT_FALSE(page->carToggles()[0]->isChecked());
    EXPECT_TRUE(page->carToggles()[1]->isChecked());
}

TEST_F(RulesPageTest, TwoResumesUnderWayBothReachTheServerAndBothReport) {
    model_->modifySummary([](std::optional<Summary>& summary) {
        (*summary->settings->notify_snooze)[kNova] = double(QDateTime::currentMSecsSinceEpoch()) + 3600e3;
    });
    auto page = loadedPage();
    server_.fault(Json{{"path", "/api/app/notify/snooze"}, {"mode", "stall"}, {"ms", 600}, {"count", 2}});
    page->resumeSnooze(kNova);
    page->resumeSnooze(kComet);
    page->resumeSnooze(kComet);  // a double click: the same resume once
    EXPECT_EQ(page->actionsUnderWay(), 2);
    ASSERT_TRUE(qv::test::waitUntil([&] { return page->actionsUnderWay() == 0; }, 10000));

    std::vector<std::string> sent;
    for (const auto& body : posts("/api/app/notify/snooze")) sent.push_back(body["vin"].get<std::string>());
    std::sort(sent.begin(), sent.end());  // sent at once: either may arrive first
    EXPECT_EQ(sent, (std::vector<std::string>{kNova, kComet}));
    EXPECT_EQ(std::count(notices_.begin(), notices_.end(), QStringLiteral("Notifications resumed")), 2);
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    for (const auto& [vin, until] : *model_->summary()->settings->notify_snooze)
        EXPECT_LE(until, now) << vin << " still snoozed";
}

TEST_F(RulesPageTest, EnableNotificationsSaysWhatCameOfIt) {
    probe_.answer = NotificationPermission::notDetermined;
    auto page = loadedPage();
    EXPECT_TRUE(page->permissionNote().isEmpty());
    page->requestPermission();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->permissionNote().isEmpty(); }, 5000));
    EXPECT_TRUE(page->permissionNote().startsWith(QStringLiteral("No notification service answered")));
    EXPECT_EQ(page->permission(), QStringLiteral("default"));

    probe_.answer = NotificationPermission::granted;
    page->requestPermission();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page->permission() == QStringLiteral("granted"); }, 5000));
    EXPECT_TRUE(page->permissionNote().isEmpty());
    EXPECT_EQ(page->permissionBadge()->text(), QStringLiteral("enabled"));
}

// The delivery link lands on its settings section (the way back is the
// window's, around every pushed page).
TEST_F(RulesPageTest, ItsDeliveryLinkOpensTheDeliverySection) {
    RulesPage page(*context_);
    for (auto* link : page.findChildren<design::TextLink*>())
        if (link->text() == QStringLiteral("Delivery channel and devices \u203a")) link->click();
    EXPECT_EQ(doors_.log, (std::vector<QString>{"settings delivery"}));
}

}  // namespace
}  // namespace qv::app::test

namespace qv::app::test {
namespace {

// A change whose answer never came (a frozen server) may still be made: the
// page says so beside its control, in place of a failure's toast, and reads
// the state again once the server answers; the note goes with that read.
TEST_F(RulesPageTest, AChangeWithoutAnAnswerSaysItMayStillHappenAndReadsAgain) {
    using namespace std::chrono_literals;
    const qv::test::ShortRequestTimeout shortTimeout(1500ms);
    auto page = loadedPage();
    const auto cardOf = [](QWidget* widget) -> QWidget* {
        for (QWidget* up = widget; up; up = up->parentWidget())
            if (qobject_cast<design::Card*>(up)) return up;
        return nullptr;
    };
    struct Case {
        const char* name;
        const char* path;  // the write, stalled once
        const char* reread;
        std::function<void()> change;
        std::function<QString()> note;
        std::function<QWidget*()> control;
    };
    const Case cases[] = {
        {"a plan", "/api/app/notify/plan", "/api/app/rules",
         [&] {
             page->choosePlan(page->planRows()[2]->plan());
             ASSERT_TRUE(page->confirmation());
             EXPECT_EQ(page->confirmation()->title(), QStringLiteral("Switch to Quiet?"));
             page->confirmation()->choose(1);
         },
         [&] { return page->planNote(); }, [&] { return static_cast<QWidget*>(page->planRows()[2]); }},
        {"a car's switch", "/api/app/settings", "/api/app/settings", [&] { page->carToggles()[0]->click(); },
         [&] { return page->carsNote(); }, [&] { return static_cast<QWidget*>(page->carToggles()[0]); }},
        {"an alert's switch", "/api/app/settings", "/api/app/rules",
         [&] { row(*page, "sentryAlert")->toggle()->click(); }, [&] { return page->rulesNote(); },
         [&] { return static_cast<QWidget*>(row(*page, "sentryAlert")->toggle()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        notices_.clear();
        server_.fault(Json{{"path", c.path}, {"method", "POST"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
        c.change();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !c.note().isEmpty(); }, 10000));
        EXPECT_EQ(c.note(), QString::fromUtf8(kOutcomeUnknownText));
        const auto notes = page->findChildren<design::StyledLabel*>();
        const auto shown = std::find_if(notes.begin(), notes.end(), [&](auto* label) {
            return label->isVisibleTo(page.get()) && label->sourceText() == c.note();
        });
        ASSERT_NE(shown, notes.end());
        EXPECT_EQ(cardOf(*shown), cardOf(c.control())) << "the note stands beside its control";
        EXPECT_TRUE(notices_.empty()) << notices_.front().toStdString();
        const auto rereadsBefore = [&] {
            std::size_t count = 0;
            for (const auto& entry : requestsTo(c.reread)) count += entry["method"] == "GET";
            return count;
        };
        EXPECT_EQ(rereadsBefore(), 0u) << "nothing is read before the server answers";

        server_.releaseStalls();
        model_->reloadSummary();
        ASSERT_TRUE(qv::test::waitUntil([&] { return rereadsBefore() > 0 && c.note().isEmpty(); }, 10000))
            << c.note().toStdString();
    }
}

}  // namespace
}  // namespace qv::app::test
