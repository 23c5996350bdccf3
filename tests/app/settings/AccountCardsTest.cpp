// The member's account cards against the local server: filling sends
// nothing, one change sends one patch, and a failure says what went wrong.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/design/TextStyles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/PushButton.h"
#include "app/model/AccountSettings.h"
#include "app/model/WriteOutcome.h"
#include "app/settings/AccountCard.h"
#include "app/settings/DisplayCard.h"
#include "app/settings/OwnPasswordSheet.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/settings/VirtualKeyCard.h"
#include "app/settings/WatchPairingPage.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "support/ShortRequestTimeout.h"
#include "support/SteppedClock.h"

namespace qv::app::test {
namespace {

using pages::settings::SettingsCardContext;
using pages::settings::SettingsSaver;
using pages::settings::SettingsState;

class AccountCardsTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        QObject::connect(model_.get(), &AppModel::noticePosted, model_.get(),
                         [this](const Notice& notice) { notices_.push_back(notice); });
        host_ = std::make_unique<QWidget>();
        host_->resize(800, 600);
        state_ = std::make_unique<SettingsState>(*model_);
        saver_ = std::make_unique<SettingsSaver>(*state_, clock_);
        cardContext_ = std::make_unique<SettingsCardContext>(SettingsCardContext{*context_, *state_, *saver_});
    }
    void TearDown() override {
        host_.reset();
        cardContext_.reset();
        saver_.reset();
        state_.reset();
        PageFixture::TearDown();
    }

    void load() {
        bool filled = false;
        const auto connection = QObject::connect(state_.get(), &SettingsState::filled, [&] { filled = true; });
        state_->reload();
        ASSERT_TRUE(qv::test::waitUntil([&] { return filled && state_->pushDevicesLoaded(); }, 5000));
        QObject::disconnect(connection);
    }

    std::vector<Json> posts(const std::string& path) const {
        std::vector<Json> bodies;
        for (const auto& entry : requestsTo(path))
            if (entry["method"] == "POST") bodies.push_back(parseJson(entry["body"].get<std::string>()));
        return bodies;
    }

    bool waitForNotice(std::size_t count = 1) {
        return qv::test::waitUntil([&] { return notices_.size() >= count; }, 5000);
    }
    QString lastNotice() const { return notices_.empty() ? QString() : QString::fromStdString(notices_.back().text); }
    bool lastIsError() const { return !notices_.empty() && notices_.back().kind == Notice::Kind::failure; }

    static QString chosenValue(design::PopUpButton* picker) {
        return picker->itemData(picker->currentIndex()).toString();
    }
    static void pick(design::PopUpButton* picker, const QString& value) {
        const int index = picker->findData(value);
        ASSERT_GE(index, 0) << value.toStdString();
        picker->setCurrentIndex(index);
        emit picker->activated(index);
    }

    qv::test::SteppedClock clock_;
    std::unique_ptr<QWidget> host_;
    std::unique_ptr<SettingsState> state_;
    std::unique_ptr<SettingsSaver> saver_;
    std::unique_ptr<SettingsCardContext> cardContext_;
    std::vector<Notice> notices_;
};

// ---- display ---------------------------------------------------------------------------

TEST_F(AccountCardsTest, UnitsFillWithoutSendingAndAPresetGoesOutAsOnePatch) {
    auto* card = new pages::DisplayCard(*cardContext_, host_.get());
    load();
    EXPECT_EQ(chosenValue(card->presetPicker()), QStringLiteral("metric"));  // km, C, bar
    EXPECT_FALSE(card->customShown());
    clock_.advance(1);
    EXPECT_TRUE(posts("/api/app/settings").empty());

    pick(card->presetPicker(), QStringLiteral("imperial"));
    EXPECT_TRUE(posts("/api/app/settings").empty());  // waits for the pause
    clock_.advance(0.3);
    ASSERT_TRUE(waitForNotice());
    ASSERT_EQ(posts("/api/app/settings").size(), 1u);
    EXPECT_EQ(posts("/api/app/settings")[0],
              (Json{{"units_distance", "mi"}, {"units_pressure", "psi"}, {"units_temp", "F"}}));
    EXPECT_EQ(lastNotice(), QStringLiteral("Units saved"));
    EXPECT_EQ(notices_.back().seconds, std::optional<double>(2.0));

    // "Custom" sends nothing and shows the three pickers; the last matching
    // value there switches the preset back.
    pick(card->presetPicker(), QStringLiteral("custom"));
    EXPECT_TRUE(card->customShown());
    pick(card->pressurePicker(), QStringLiteral("kPa"));
    EXPECT_EQ(chosenValue(card->presetPicker()), QStringLiteral("custom"));
    pick(card->pressurePicker(), QStringLiteral("psi"));
    EXPECT_EQ(chosenValue(card->presetPicker()), QStringLiteral("imperial"));
    EXPECT_FALSE(card->customShown());
    clock_.advance(0.3);
    ASSERT_TRUE(qv::test::waitUntil([&] { return posts("/api/app/settings").size() == 2; }, 5000));
    EXPECT_EQ(posts("/api/app/settings")[1], (Json{{"units_pressure", "psi"}}));
}

TEST_F(AccountCardsTest, AUnitChangeBeforeTheLoadIsRefusedAndAFailedSaveSaysSo) {
    auto* card = new pages::DisplayCard(*cardContext_, host_.get());
    pick(card->presetPicker(), QStringLiteral("metric"));
    clock_.advance(1);
    EXPECT_TRUE(posts("/api/app/settings").empty());
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_TRUE(lastIsError());
    EXPECT_EQ(chosenValue(card->presetPicker()), QStringLiteral("imperial"));  // put back

    load();
    server_.fault(Json{{"path", "/api/app/settings"}, {"method", "POST"}, {"mode", "status"}, {"status", 500}});
    pick(card->temperaturePicker(), QStringLiteral("F"));  // hidden under "metric", yet a change all the same
    clock_.advance(0.3);
    ASSERT_TRUE(waitForNotice(2));
    EXPECT_TRUE(lastIsError());
    EXPECT_TRUE(lastNotice().startsWith(QStringLiteral("Could not save units: "))) << lastNotice().toStdString();
}

// ---- account ---------------------------------------------------------------------------

TEST_F(AccountCardsTest, TheAccountSaysWhoWhereAndChangesThePassword) {
    auto* card = new pages::AccountCard(*cardContext_, host_.get());
    EXPECT_EQ(card->passwordButtonTitle(), QStringLiteral("Change password\u2026"));  // before the load too
    load();
    EXPECT_EQ(card->passwordNote(), QStringLiteral("Password protection is on."));
    EXPECT_EQ(card->deletionKind(), pages::DeletionKind::personal);

    card->askOwnPassword();
    auto* sheet = host_->findChild<pages::OwnPasswordSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("Change your password"));
    sheet->passwordField()->setText(QStringLiteral("a new secret"));
    sheet->repeatField()->setText(QStringLiteral("a new secret"));
    emit sheet->confirmRequested();
    ASSERT_TRUE(waitForNotice());
    EXPECT_EQ(lastNotice(), QStringLiteral("Password changed"));
    ASSERT_EQ(posts("/api/app/settings").size(), 1u);
    EXPECT_EQ(posts("/api/app/settings")[0], (Json{{"password", "a new secret"}}));
    // The server took it as the password, not as a setting.
    EXPECT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), "a new secret"));
}

TEST_F(AccountCardsTest, APasswordRefusedHereOrThereIsToldAndTheFieldsEmpty) {
    auto* card = new pages::AccountCard(*cardContext_, host_.get());
    load();
    card->askOwnPassword();
    auto* sheet = host_->findChild<pages::OwnPasswordSheet*>();
    ASSERT_TRUE(sheet);
    // Refused here: the sheet stays with what was typed and the reason under its field.
    const auto notes = [&] {
        QStringList shown;
        for (auto* note : sheet->findChildren<design::StyledLabel*>(QStringLiteral("qv.fieldNote")))
            if (!note->isHidden()) shown << note->sourceText();
        return shown;
    };
    sheet->passwordField()->setText(QStringLiteral("seven77"));
    sheet->repeatField()->setText(QStringLiteral("seven77"));
    emit sheet->confirmRequested();
    EXPECT_EQ(notes(), QStringList{QStringLiteral("Too short \u2014 8+ characters")});
    EXPECT_EQ(sheet->passwordField()->text(), QStringLiteral("seven77"));
    sheet->passwordField()->setText(QStringLiteral("long enough"));
    sheet->repeatField()->setText(QStringLiteral("long enougH"));
    emit sheet->confirmRequested();
    EXPECT_EQ(notes(), QStringList{QStringLiteral("Passwords don't match")});
    EXPECT_TRUE(posts("/api/app/settings").empty());
    sheet->closeSheet();

    server_.fault(Json{{"path", "/api/app/settings"},
                       {"method", "POST"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"ok":false,"message":"Passwords are managed elsewhere."})"}});
    card->askOwnPassword();
    sheet = host_->findChildren<pages::OwnPasswordSheet*>().last();
    sheet->passwordField()->setText(QStringLiteral("long enough"));
    sheet->repeatField()->setText(QStringLiteral("long enough"));
    emit sheet->confirmRequested();
    ASSERT_TRUE(waitForNotice());
    EXPECT_TRUE(lastIsError());
    EXPECT_EQ(lastNotice(), QStringLiteral("Could not change password: Passwords are managed elsewhere."));
}

TEST_F(AccountCardsTest, ADeletionTheServerDidNotConfirmKeepsTheMemberSignedIn) {
    auto* card = new pages::AccountCard(*cardContext_, host_.get());
    load();
    server_.fault(Json{{"path", "/api/app/account-deletion"},
                       {"method", "DELETE"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"ok":true,"deleted":false})"}});
    card->askAccountDeletion();
    auto* confirm = host_->findChild<design::AlertSheet*>(QStringLiteral("qv.settings.deleteAccount"));
    ASSERT_TRUE(confirm);
    confirm->choose(1);
    EXPECT_TRUE(card->deleting());
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return host_->findChild<design::AlertSheet*>(QStringLiteral("qv.settings.deletionFailed")); }, 5000));
    auto* failed = host_->findChild<design::AlertSheet*>(QStringLiteral("qv.settings.deletionFailed"));
    EXPECT_EQ(failed->title(), QStringLiteral("Account was not deleted"));
    EXPECT_EQ(failed->message(), QStringLiteral("The server did not confirm account deletion. Please try again."));
    EXPECT_FALSE(card->deleting());
    EXPECT_TRUE(model_->authed());
    EXPECT_FALSE(model_->accountDeletionCompleted());

    server_.clearFaults();
    card->askAccountDeletion();
    host_->findChildren<design::AlertSheet*>(QStringLiteral("qv.settings.deleteAccount")).last()->choose(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->accountDeletionCompleted(); }, 5000));
    EXPECT_FALSE(model_->authed());
}

// ---- virtual key -----------------------------------------------------------------------

TEST_F(AccountCardsTest, KeyRowsOfferPairingOnlyWhereTheKeyIsMissingAndTheCheckReports) {
    auto* card = new pages::VirtualKeyCard(*cardContext_, host_.get());
    load();
    int links = 0;
    for (auto* button : card->findChildren<design::QVBtn*>())
        if (button->text() == QStringLiteral("Add key")) ++links;
    EXPECT_EQ(links, 1);  // one sample car lacks the key

    card->checkAgain();
    EXPECT_EQ(card->checkButton()->text(), QStringLiteral("Checking\u2026"));
    ASSERT_TRUE(waitForNotice());
    EXPECT_EQ(lastNotice(), QStringLiteral("Checked with Tesla"));
    EXPECT_EQ(posts("/api/app/extras/refresh"), (std::vector<Json>{Json{{"kinds", {"fleet_status"}}}}));
    EXPECT_EQ(card->checkButton()->text(), QStringLiteral("Check again"));

    server_.fault(Json{{"path", "/api/app/extras/refresh"}, {"mode", "status"}, {"status", 503}});
    card->checkAgain();
    ASSERT_TRUE(waitForNotice(2));
    EXPECT_TRUE(lastIsError());
    EXPECT_TRUE(lastNotice().startsWith(QStringLiteral("Could not check the keys: "))) << lastNotice().toStdString();
    EXPECT_FALSE(card->checking());
}

// A check whose answer never came may have reached Tesla: no failure is told,
// and the car list is read again once the server answers.
TEST_F(AccountCardsTest, AKeyCheckWithoutAnAnswerIsNoFailureAndIsReadAgain) {
    using namespace std::chrono_literals;
    auto* card = new pages::VirtualKeyCard(*cardContext_, host_.get());
    load();
    server_.clearRequests();
    const qv::test::ShortRequestTimeout shortTimeout(1500ms);
    server_.fault(Json{{"path", "/api/app/extras/refresh"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    card->checkAgain();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !card->checking(); }, 10000));
    ASSERT_TRUE(waitForNotice());
    EXPECT_EQ(lastNotice(), QString::fromUtf8(kOutcomeUnknownText));
    EXPECT_FALSE(lastIsError());
    EXPECT_TRUE(requestsTo("/api/app/summary").empty()) << "nothing is read before the server answers";
    server_.releaseStalls();
    model_->account().reload();  // any answer of the server will do
    EXPECT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/app/summary").empty(); }, 10000));
}

// ---- watch pairing ---------------------------------------------------------------------

TEST_F(AccountCardsTest, TheWatchPageAsksOnlyWhenToldAndCountsDown) {
    double now = 5000;
    pages::WatchPairingPage page(*context_);
    page.setClock([&] { return now; });
    EXPECT_TRUE(requestsTo("/api/app/watchcode").empty());
    EXPECT_EQ(page.buttonTitle(), QStringLiteral("Get a code"));
    EXPECT_TRUE(page.countdownText().isEmpty());

    page.requestCode();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page.busy(); }, 5000));
    EXPECT_EQ(page.codeText(), QStringLiteral("482 913"));
    EXPECT_EQ(page.countdownText(), QStringLiteral("Expires in 5:00"));
    EXPECT_EQ(page.buttonTitle(), QStringLiteral("New code"));

    // A failed renewal leaves the code counting down and says why.
    server_.fault(
        Json{{"path", "/api/app/watchcode"}, {"mode", "status"}, {"status", 403}, {"body", R"({"error":"demo"})"}});
    now += 100;
    page.tick();
    page.requestCode();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page.busy(); }, 5000));
    EXPECT_EQ(page.errorText(), QStringLiteral("The demo is read-only \u2014 it can't pair a watch."));
    EXPECT_EQ(page.countdownText(), QStringLiteral("Expires in 3:20"));
    now += 200;
    page.tick();
    EXPECT_EQ(page.countdownText(), QStringLiteral("Expired \u2014 get a new one"));
    EXPECT_EQ(page.buttonTitle(), QStringLiteral("Get a code"));
}

}  // namespace
}  // namespace qv::app::test
