// A session change while the settings page waits for the server: the core
// drops the answer, so neither `done` nor `failed` comes, yet every busy
// state the wait set ends, and a Refresh waiting for it ends too.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/accounts/TeslaAccountEditor.h"
#include "app/design/ToggleStyle.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/PushButton.h"
#include "app/settings/AccountCard.h"
#include "app/settings/ApiCostCard.h"
#include "app/settings/AssistantProviderCard.h"
#include "app/settings/LiveActivitiesCard.h"
#include "app/settings/RatesCard.h"
#include "app/settings/SettingsFixture.h"
#include "app/settings/SettingsPage.h"
#include "app/settings/SettingsState.h"
#include "app/settings/VirtualKeyCard.h"
#include "app/settings/WatchPairingPage.h"
#include "app/shared/CarRemovalButton.h"
#include "core/store/Store.h"

namespace qv::app::test {
namespace settings_settle_test {

using pages::settings::SettingsState;

class SettingsSettleTest;

struct Case {
    const char* name;
    const char* path;    // the call that waits
    const char* method;  // and its method
    // Builds what waits (loaded first when it needs the settings) and
    // returns how to read whether it is busy; `start` starts the wait.
    std::function<std::function<bool()>(SettingsSettleTest&, std::function<void()>& start)> build;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SettingsSettleTest : public SettingsFixture, public ::testing::WithParamInterface<Case> {
public:
    void load() {
        bool filled = false;
        const auto connection = QObject::connect(state_.get(), &SettingsState::filled, [&] { filled = true; });
        state_->reload();
        ASSERT_TRUE(qv::test::waitUntil([&] { return filled && state_->pushDevicesLoaded(); }, 5000));
        QObject::disconnect(connection);
    }
    QWidget& holder() { return holder_; }
    PageContext& pageContext() { return *context_; }
    pages::settings::SettingsCardContext& cards() { return *cardContext_; }

private:
    QWidget holder_;
};

TEST_P(SettingsSettleTest, ABusyStateEndsWhenASessionChangeDropsTheAnswer) {
    std::function<void()> start;
    const auto busy = GetParam().build(*this, start);
    server_.clearRequests();
    server_.fault(
        Json{{"path", GetParam().path}, {"method", GetParam().method}, {"mode", "stall"}, {"ms", 1500}, {"count", 1}});
    start();
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            for (const auto& request : requestsTo(GetParam().path))
                if (request["method"] == GetParam().method) return true;
            return false;
        },
        5000));
    ASSERT_TRUE(busy());
    Store::bumpSessionGeneration();
    EXPECT_TRUE(qv::test::waitUntil([&] { return !busy(); }, 10000));
}

// The assistant's card saving: busy while its save and the read after it run.
std::function<bool()> assistantSave(SettingsSettleTest& test, std::function<void()>& start) {
    test.load();
    auto* card = new pages::settings::AssistantProviderCard(test.cards(), &test.holder());
    start = [card] { card->save(); };
    return [card] {
        return card->findChild<design::QVBtn*>(QStringLiteral("qv.settings.ai.save"))->text() != QStringLiteral("Save");
    };
}

const Case kCases[] = {
    {"settingsPageRefresh", "/api/app/settings", "GET",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         auto* page = new pages::SettingsPage(test.pageContext(), &test.holder());
         auto refreshing = std::make_shared<bool>(true);
         start = [page, refreshing] { page->reload([refreshing] { *refreshing = false; }); };
         return [refreshing] { return *refreshing; };
     }},
    {"pushTest", "/api/app/push/test", "POST",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         auto& state = test.cards().state;
         start = [&state] { state.beginPushTest([](const QString&, bool, double) {}); };
         return [&state] { return state.testingPush(); };
     }},
    {"apiRatesReadAfterTheirSave", "/api/admin/usage", "GET",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         test.load();
         // The page's own first read of the report, after the people, is
         // done: the read that waits is the one the save makes.
         EXPECT_TRUE(qv::test::waitUntil([&test] { return test.cards().state.usage().has_value(); }, 30000));
         auto* card = new pages::ApiCostCard(test.cards(), &test.holder());
         start = [card] { card->save(); };
         return [card] { return card->saving(); };
     }},
    {"liveActivitySwitch", "/api/app/settings", "POST",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         test.load();
         auto* card = new pages::settings::LiveActivitiesCard(test.cards(), &test.holder());
         start = [card] { card->drivingToggle()->click(); };
         return [card] { return card->saving() || !card->isEnabled(); };
     }},
    {"electricityRates", "/api/app/settings", "POST",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         test.load();
         auto* card = new pages::RatesCard(test.cards(), &test.holder());
         start = [card] {
             card->homeBox()->setText(QStringLiteral("0.40"));
             card->save();
         };
         return [card] { return card->saving() || !card->saveButton()->actionEnabled(); };
     }},
    {"repricing", "/api/app/rates/apply", "POST",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         test.load();
         auto* card = new pages::RatesCard(test.cards(), &test.holder());
         start = [card] { card->reprice(); };
         return [card] { return card->applying() || !card->repriceButton()->actionEnabled(); };
     }},
    {"assistantSave", "/api/app/settings", "POST", assistantSave},
    // The card stays busy through the read that follows a saved answer.
    {"assistantReadAfterItsSave", "/api/app/settings", "GET", assistantSave},
    {"watchPairingCode", "/api/app/watchcode", "POST",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         auto* page = new pages::WatchPairingPage(test.pageContext(), &test.holder());
         start = [page] { page->requestCode(); };
         return [page] { return page->busy(); };
     }},
    {"virtualKeyCheck", "/api/app/extras/refresh", "POST",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         test.load();
         auto* card = new pages::VirtualKeyCard(test.cards(), &test.holder());
         start = [card] { card->checkAgain(); };
         return [card] { return card->checking(); };
     }},
    // The Vehicles card's removal button.
    {"carRemoval", "/api/app/vehicles/5YJ3E7EB2NF000001", "DELETE",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         auto* button = new CarRemovalButton(test.pageContext().model, QString::fromLatin1(kNova),
                                             QStringLiteral("Nova"), {}, &test.holder());
         start = [button] { button->remove(false); };
         return [button] { return button->busy(); };
     }},
    {"accountDeletion", "/api/app/account-deletion", "DELETE",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         test.load();
         auto* card = new pages::AccountCard(test.cards(), &test.holder());
         start = [card, &test] {
             card->askAccountDeletion();
             test.holder().findChild<design::AlertSheet*>(QStringLiteral("qv.settings.deleteAccount"))->choose(1);
         };
         return [card] { return card->deleting(); };
     }},
    // A car account's form on the Tesla accounts page.
    {"teslaAccountSave", "/api/tesla/accounts/1", "POST",
     [](SettingsSettleTest& test, std::function<void()>& start) -> std::function<bool()> {
         TeslaAccountFull own;
         own.account_id = 1;
         own.label = "Alex";
         auto* editor = new pages::TeslaAccountEditor(test.pageContext().model, own, {}, &test.holder());
         start = [editor] { editor->save(); };
         return [editor] { return editor->saving(); };
     }},
};

INSTANTIATE_TEST_SUITE_P(Waits, SettingsSettleTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace settings_settle_test
}  // namespace qv::app::test
