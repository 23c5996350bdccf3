// The settings' car cards against the local server: the rates, Anti Mold, the
// vehicles and the rows that lead elsewhere. A load sends nothing back; a
// member's change sends what the card promises; a refusal of the server reads
// in the card's own words and changes nothing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/PushButton.h"
#include "app/model/AccountSettings.h"
#include "app/model/WriteOutcome.h"
#include "app/settings/AntiMoldCard.h"
#include "app/settings/CarLinkCards.h"
#include "app/settings/RatesCard.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/settings/VehiclesCard.h"
#include "app/shared/CarRemovalButton.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "core/text/FormatContext.h"
#include "support/ShortRequestTimeout.h"
#include "support/SteppedClock.h"

namespace qv::app::test {
namespace car_cards_test {

using pages::settings::SettingsCardContext;
using pages::settings::SettingsSaver;
using pages::settings::SettingsState;

constexpr const char* kNova = "5YJ3E7EB2NF000001";

class CarCardsTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        QObject::connect(model_.get(), &AppModel::noticePosted, model_.get(), [this](const Notice& notice) {
            toasts_.push_back({notice.text, notice.kind == Notice::Kind::failure});
        });
        state_ = std::make_unique<SettingsState>(*model_);
        saver_ = std::make_unique<SettingsSaver>(*state_, clock_);
        context_ = std::make_unique<SettingsCardContext>(SettingsCardContext{*PageFixture::context_, *state_, *saver_});
    }
    void TearDown() override {
        cards_.reset();
        context_.reset();
        saver_.reset();
        state_.reset();
        PageFixture::TearDown();
    }

    void load() {
        bool devices = false;
        const auto connection =
            QObject::connect(state_.get(), &SettingsState::pushDevicesChanged, [&] { devices = true; });
        state_->reload();
        ASSERT_TRUE(qv::test::waitUntil([&] { return devices; }, 5000));
        QObject::disconnect(connection);
    }

    // Bodies of the requests to `path` with `method`, oldest first.
    std::vector<Json> bodies(const std::string& method, const std::string& path) const {
        std::vector<Json> out;
        for (const auto& entry : server_.requests())
            if (entry["method"] == method && entry["path"] == path) {
                const auto body = entry["body"].get<std::string>();
                out.push_back(body.empty() ? Json() : parseJson(body));
            }
        return out;
    }
    bool toastSaid(const std::string& text, bool isError) const {
        for (const auto& toast : toasts_)
            if (toast.text == text && toast.isError == isError) return true;
        return false;
    }
    bool waitForToast(const std::string& text, bool isError) {
        return qv::test::waitUntil([&] { return toastSaid(text, isError); }, 5000);
    }
    bool waitForToastStarting(const std::string& start, bool isError) {
        return qv::test::waitUntil(
            [&] {
                for (const auto& toast : toasts_)
                    if (toast.text.starts_with(start) && toast.isError == isError) return true;
                return false;
            },
            5000);
    }

    struct Toast {
        std::string text;
        bool isError;
    };
    qv::test::SteppedClock clock_;
    std::unique_ptr<SettingsState> state_;
    std::unique_ptr<SettingsSaver> saver_;
    std::unique_ptr<SettingsCardContext> context_;
    std::unique_ptr<QWidget> cards_ = std::make_unique<QWidget>();
    std::vector<Toast> toasts_;
};

// ---- electricity rates ------------------------------------------------------------

TEST_F(CarCardsTest, RatesFillOnceFromTheServerAndSaveAllFourKeys) {
    auto* card = new pages::RatesCard(*context_, cards_.get());
    load();
    EXPECT_EQ(card->homeBox()->text(), "0.31");
    EXPECT_EQ(card->acBox()->text(), "0.49");
    EXPECT_EQ(card->dcBox()->text(), "0.59");
    EXPECT_EQ(card->currencyPicker()->currentIndex(), 0);  // EUR
    EXPECT_TRUE(bodies("POST", "/api/app/settings").empty()) << "a load sends nothing back";

    card->homeBox()->setText(QStringLiteral(" 0,35 "));
    card->acBox()->clear();
    load();  // a reload keeps what the member is typing
    EXPECT_EQ(card->homeBox()->text(), " 0,35 ");

    card->saveButton()->click();
    ASSERT_TRUE(waitForToast("Rates saved \u2014 charges from now on are priced with them", false));
    const auto posts = bodies("POST", "/api/app/settings");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0], parseJson(R"({"rate_ac":null,"rate_currency":"EUR","rate_dc":0.59,"rate_home":0.35})"));
    EXPECT_FALSE(card->saving());
}

TEST_F(CarCardsTest, RatesShowTheMembersDecimalSeparator) {
    setDefaultFormatContextForTesting({"de_DE", "UTC", {}});
    auto* card = new pages::RatesCard(*context_, cards_.get());
    load();
    const QStringList shown{card->homeBox()->text(), card->acBox()->text(), card->dcBox()->text()};
    setDefaultFormatContextForTesting({});
    EXPECT_EQ(shown, (QStringList{"0,31", "0,49", "0,59"}));
}

TEST_F(CarCardsTest, ABoxThatHoldsNoPriceIsRefusedByNameAndNothingIsSent) {
    auto* card = new pages::RatesCard(*context_, cards_.get());
    load();
    card->dcBox()->setText(QStringLiteral("0.59 EUR"));
    card->saveButton()->click();
    EXPECT_TRUE(toastSaid(
        "Not saved \u2014 DC fast charger is not a price. Type a figure such as 0.25, or leave the box empty.", true));
    qv::test::settle(200);
    EXPECT_TRUE(bodies("POST", "/api/app/settings").empty());
}

TEST_F(CarCardsTest, ARatePastAnyTariffIsRefusedBesideItsBox) {
    auto* card = new pages::RatesCard(*context_, cards_.get());
    load();
    card->dcBox()->setText(QStringLiteral("99999999"));
    card->saveButton()->click();
    QStringList notes;
    for (auto* note : card->findChildren<design::StyledLabel*>(QStringLiteral("qv.fieldNote")))
        if (!note->isHidden()) notes << note->sourceText();
    EXPECT_EQ(notes, QStringList{QStringLiteral("At most 100.")});
    EXPECT_TRUE(toastSaid("Not saved \u2014 DC fast charger: At most 100.", true));
    EXPECT_TRUE(bodies("POST", "/api/app/settings").empty());
}

TEST_F(CarCardsTest, RatesTypedBeforeTheFirstLoadAreNotSent) {
    auto* card = new pages::RatesCard(*context_, cards_.get());
    card->homeBox()->setText(QStringLiteral("0.2"));
    card->saveButton()->click();
    EXPECT_TRUE(toastSaid("Not saved \u2014 settings haven\u2019t loaded yet.", true));
    qv::test::settle(200);
    EXPECT_TRUE(bodies("POST", "/api/app/settings").empty());
}

TEST_F(CarCardsTest, ARefusedRatesSaveSaysSoInTheCardsWordsAndStopsTheRepricing) {
    auto* card = new pages::RatesCard(*context_, cards_.get());
    load();
    server_.fault(Json{{"path", "/api/app/settings"},
                       {"method", "POST"},
                       {"mode", "status"},
                       {"status", 500},
                       {"body", R"({"error":"db_locked","message":"The database is busy."})"}});
    card->homeBox()->setText(QStringLiteral("0.40"));
    card->reprice();  // unsaved edits go first
    ASSERT_TRUE(waitForToast("Could not save rates: The database is busy.", true));
    qv::test::settle(200);
    EXPECT_TRUE(bodies("POST", "/api/app/rates/apply").empty()) << "past charges never priced with unsaved rates";
    EXPECT_FALSE(card->saving());
    EXPECT_FALSE(card->applying());
}

TEST_F(CarCardsTest, RepricingSavesUnsavedEditsFirstAndCountsWhatItPriced) {
    auto* card = new pages::RatesCard(*context_, cards_.get());
    load();
    card->homeBox()->setText(QStringLiteral("0.310"));  // the same price: nothing to save first
    card->reprice();
    ASSERT_TRUE(waitForToast("412 charges priced \u00b7 12 without a matching rate", false));
    EXPECT_TRUE(bodies("POST", "/api/app/settings").empty());

    card->homeBox()->setText(QStringLiteral("0.40"));
    card->reprice();
    ASSERT_TRUE(qv::test::waitUntil([&] { return bodies("POST", "/api/app/rates/apply").size() == 2; }, 5000));
    ASSERT_EQ(bodies("POST", "/api/app/settings").size(), 1u);
    EXPECT_EQ(bodies("POST", "/api/app/rates/apply")[1], Json::object());
}

// A repricing whose answer never came may have priced the charges: no
// failure is told, and the car list is read again once the server answers.
TEST_F(CarCardsTest, ARepricingWithoutAnAnswerIsNoFailureAndIsReadAgain) {
    using namespace std::chrono_literals;
    auto* card = new pages::RatesCard(*context_, cards_.get());
    load();
    server_.clearRequests();
    const qv::test::ShortRequestTimeout shortTimeout(1500ms);
    server_.fault(Json{{"path", "/api/app/rates/apply"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    card->reprice();
    ASSERT_TRUE(qv::test::waitUntil([&] { return toastSaid(kOutcomeUnknownText, false); }, 10000));
    EXPECT_TRUE(requestsTo("/api/app/summary").empty()) << "nothing is read before the server answers";
    server_.releaseStalls();
    model_->account().reload();  // any answer of the server will do
    EXPECT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/app/summary").empty(); }, 10000));
}

TEST_F(CarCardsTest, AnOkFalseRepricingIsAFailure) {
    auto* card = new pages::RatesCard(*context_, cards_.get());
    load();
    answer("/api/app/rates/apply", R"({"ok":false})");
    card->reprice();
    ASSERT_TRUE(waitForToast("Could not update rates: Could not update rates", true));
    qv::test::waitUntil([&] { return !card->applying(); });
    EXPECT_TRUE(card->repriceButton()->actionEnabled());
}

TEST_F(CarCardsTest, RepricingAsksFirst) {
    auto* card = new pages::RatesCard(*context_, cards_.get());
    card->show();
    load();
    card->repriceButton()->click();
    ASSERT_TRUE(card->confirmation());
    EXPECT_EQ(card->confirmation()->title(), "Re-price every past charge with the current rates?");
    card->confirmation()->choose(0);  // Cancel
    qv::test::settle(200);
    EXPECT_TRUE(bodies("POST", "/api/app/rates/apply").empty());
}

// ---- Anti Mold ---------------------------------------------------------------------------

TEST_F(CarCardsTest, AntiMoldChoiceGoesToTheCarAndTheServerKeepsIt) {
    auto* card = new pages::AntiMoldCard(*context_, cards_.get());
    load();
    ASSERT_EQ(state_->antiMold().size(), 2u);
    auto* air = card->findChild<design::PopUpButton*>(QStringLiteral("qv.settings.antimold.air"));
    ASSERT_TRUE(air);
    emit air->activated(air->findData(QStringLiteral("warm")));
    ASSERT_TRUE(waitForToast("Anti Mold saved", false));
    EXPECT_EQ(bodies("POST", std::string("/api/app/antimold/") + kNova),
              std::vector<Json>{parseJson(R"({"mode":"warm"})")});
    EXPECT_EQ(state_->antiMold()[0].mode, "warm");
    EXPECT_EQ(state_->antiMold()[0].name, "Nova");

    load();  // the server kept it
    EXPECT_EQ(state_->antiMold()[0].mode, "warm");
}

TEST_F(CarCardsTest, AntiMoldRefusedKeepsTheRow) {
    auto* card = new pages::AntiMoldCard(*context_, cards_.get());
    load();
    server_.fault(Json{{"path", std::string("/api/app/antimold/") + kNova}, {"mode", "status"}, {"status", 502}});
    auto* toggle = card->findChild<design::QuorvelToggle*>(QStringLiteral("qv.settings.antimold.switch"));
    ASSERT_TRUE(toggle && toggle->isChecked());
    toggle->click();
    EXPECT_TRUE(toggle->isChecked()) << "the row shows what the server holds";
    ASSERT_TRUE(waitForToastStarting("Could not save Anti Mold: ", true));
    EXPECT_EQ(state_->antiMold()[0].enabled, true);
    // A car the member may not control offers nothing to change.
    const auto toggles = card->findChildren<design::QuorvelToggle*>(QStringLiteral("qv.settings.antimold.switch"));
    ASSERT_EQ(toggles.size(), 2);
    EXPECT_FALSE(toggles[1]->isEnabled());
    EXPECT_EQ(card->findChildren<design::QVBtn*>(QStringLiteral("qv.settings.antimold.runNow")).size(), 1);
}

TEST_F(CarCardsTest, RunNowStartsARunAndTheListFollows) {
    auto* card = new pages::AntiMoldCard(*context_, cards_.get());
    load();
    card->runOrStop(kNova, false);
    ASSERT_TRUE(waitForToast("Anti Mold running", false));
    ASSERT_TRUE(qv::test::waitUntil([&] { return state_->antiMold()[0].running == true; }, 5000));
    EXPECT_EQ(bodies("POST", std::string("/api/app/antimold/") + kNova + "/start").size(), 1u);
}

// ---- vehicles and the rows that lead elsewhere ----------------------------------------------

TEST_F(CarCardsTest, VehiclesListEveryCarAndTheRowsLeadToTheirPages) {
    auto* vehicles = new pages::VehiclesCard(*context_, cards_.get());
    EXPECT_EQ(vehicles->findChildren<QWidget*>(QStringLiteral("qv.settings.vehicle")).size(),
              int(model_->vehicles().size()));
    auto* driving = pages::makeDrivingViewRow(*context_, cards_.get());
    static_cast<QAbstractButton*>(driving)->click();
    EXPECT_EQ(doors_.log, std::vector<QString>{QStringLiteral("push settings drivinglayout")});
    auto* tesla = pages::makeTeslaAccountsRow(*context_, cards_.get());
    ASSERT_TRUE(tesla->isEnabled());
    static_cast<QAbstractButton*>(tesla)->click();
    EXPECT_EQ(doors_.log, (std::vector<QString>{QStringLiteral("push settings drivinglayout"),
                                                QStringLiteral("open teslaaccounts")}));
}

TEST_F(CarCardsTest, OnlyACarTheMemberMayManageOffersItsRemovalAndItOutlivesANewCarList) {
    auto* vehicles = new pages::VehiclesCard(*context_, cards_.get());
    cards_->show();
    const auto removalOf = [&](const char* vin) -> CarRemovalButton* {
        for (auto* row : vehicles->findChildren<QWidget*>(QStringLiteral("qv.settings.vehicle")))
            if (row->property("vin").toString() == QLatin1String(vin))
                return row->findChild<CarRemovalButton*>(QStringLiteral("qv.settings.vehicleRemoval"));
        return nullptr;
    };
    CarRemovalButton* nova = removalOf("5YJ3E7EB2NF000001");  // may manage
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(removalOf("7SAYGDEE9PF000002"), nullptr);  // may only use
    // The question stays open while the car list comes again.
    QPointer<design::AlertSheet> asked(nova->confirm());
    ASSERT_TRUE(asked);
    model_->setSummary(*model_->summary());
    EXPECT_EQ(removalOf("5YJ3E7EB2NF000001"), nova);
    EXPECT_TRUE(nova->isVisible());
    EXPECT_TRUE(asked);
    asked->dismissSilently();
}

}  // namespace car_cards_test
}  // namespace qv::app::test
