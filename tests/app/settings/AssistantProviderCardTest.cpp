// The administrator's assistant card against the local server: it fills from
// the server's status, fetches models, saves its patch, signs a subscription
// in by device code on a stepped clock, and its notes clear on time.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <map>

#include "app/design/OpenLink.h"
#include "app/design/TextStyles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/KitTestEvents.h"
#include "app/kit/PushButton.h"
#include "app/model/WriteOutcome.h"
#include "app/settings/AssistantProviderCard.h"
#include "app/settings/SettingsFixture.h"
#include "app/settings/SubscriptionCodeSheet.h"
#include "app/settings/SubscriptionSignIn.h"
#include "core/store/Store.h"
#include "support/ShortRequestTimeout.h"

namespace qv::app::test {
namespace assistant_provider_card_test {

using pages::settings::AssistantProviderCard;
using pages::settings::SettingsState;

class AssistantProviderCardTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        window_ = std::make_unique<QWidget>();
        window_->resize(700, 1000);
        state_->reload();
        ASSERT_TRUE(qv::test::waitUntil([&] { return state_->hydrated(); }, 5000));
        card_ = new AssistantProviderCard(*cardContext_, window_.get(), &clock_);
        card_->resize(window_->size());
        window_->show();
        server_.clearRequests();
    }
    void TearDown() override {
        window_.reset();
        SettingsFixture::TearDown();
    }
    bool idle() {
        return qv::test::waitUntil([&] { return card_->note().has_value() || card_->problem().has_value(); }, 5000);
    }

    std::unique_ptr<QWidget> window_;
    AssistantProviderCard* card_ = nullptr;
};

TEST_F(AssistantProviderCardTest, FillsFromTheStatusFetchesModelsAndSaves) {
    EXPECT_EQ(card_->fields().provider, "openai");
    EXPECT_EQ(card_->fields().limitUser, 50);
    card_->fetchModels();
    ASSERT_TRUE(idle());
    EXPECT_EQ(card_->note(), "3 models");
    EXPECT_EQ(card_->fields().model, "gpt-4.1-mini");

    card_->findChild<QLineEdit*>(QStringLiteral("qv.settings.ai.key"))->setText(QStringLiteral(" sk-new "));
    emit card_->findChild<QLineEdit*>(QStringLiteral("qv.settings.ai.key"))->textEdited(QStringLiteral(" sk-new "));
    card_->save();
    ASSERT_TRUE(qv::test::waitUntil([&] { return card_->note() == "AI settings saved"; }, 5000));
    const auto saved = posts("/api/app/settings");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["ai_api_key"], "sk-new");
    EXPECT_EQ(saved[0]["ai_limit_user_day"], 50);
    EXPECT_TRUE(card_->fields().key.empty());
}

// A limit that is no count of questions is refused beside its box and
// nothing is sent; the mended value is what the server gets.
TEST_F(AssistantProviderCardTest, ALimitThatIsNoCountIsRefusedBesideItsBox) {
    const auto refusals = [&] {
        QStringList shown;
        for (auto* note : card_->findChildren<qv::design::StyledLabel*>(QStringLiteral("qv.fieldNote")))
            if (note->isVisibleTo(card_)) shown << note->sourceText();
        return shown;
    };
    const struct Case {
        const char* box;
        const char* typed;
        const char* refusal;
    } cases[] = {
        {"qv.settings.ai.limitUser", "-5", "At least 0."},          // once saved as 0: no limit at all
        {"qv.settings.ai.limitUser", "1e308", "At most 100,000."},  // once saved as the 1 typed first
        {"qv.settings.ai.limitUser", "2.5", "Whole numbers only."},
        {"qv.settings.ai.limitDemo", "ten", "Enter a whole number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* box = card_->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box);
        box->selectAll();
        qv::design::test::type(box, QString::fromLatin1(c.typed));
        card_->save();
        EXPECT_EQ(refusals(), QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "the box keeps what the member typed";
        EXPECT_EQ(card_->note(), std::nullopt);
        box->selectAll();
        qv::design::test::type(box, QStringLiteral("25"));
        EXPECT_TRUE(refusals().isEmpty()) << "typing again takes the reason away";
    }
    card_->save();
    ASSERT_TRUE(qv::test::waitUntil([&] { return card_->note() == "AI settings saved"; }, 5000));
    const auto saved = posts("/api/app/settings");
    ASSERT_EQ(saved.size(), 1u) << "nothing was sent while a box refused";
    EXPECT_EQ(saved[0]["ai_limit_user_day"], 25);
    EXPECT_EQ(saved[0]["ai_limit_demo_day"], 25);
}

TEST_F(AssistantProviderCardTest, ShowsTheUsageTableWhileTheStatusCarriesOne) {
    auto* table = card_->findChild<QWidget*>(QStringLiteral("qv.settings.ai.usage"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isVisibleTo(card_));
    std::map<QString, QString> facts;
    for (auto* fact : table->findChildren<QWidget*>(QStringLiteral("qv.usage.fact"))) {
        auto* value = fact->findChild<qv::design::StyledLabel*>();
        facts[fact->property("title").toString()] = value ? value->sourceText() : QString();
    }
    EXPECT_EQ(facts[QStringLiteral("questions this month")], QStringLiteral("73"));
    EXPECT_EQ(facts[QStringLiteral("questions today")], QStringLiteral("4"));

    // A status without usage (or no status at all) shows no table.
    ServerSettings settings = *state_->settings();
    settings.ai->usage.reset();
    state_->showLoaded(settings);
    EXPECT_FALSE(table->isVisibleTo(card_));
    EXPECT_TRUE(table->findChildren<QWidget*>(QStringLiteral("qv.usage.fact")).isEmpty());
    state_->showLoaded(std::nullopt);
    EXPECT_FALSE(table->isVisibleTo(card_));
}

TEST_F(AssistantProviderCardTest, ANoteAppearsOnlyOnceTheSettingsReadBack) {
    // The key goes and the provider with it: when the note shows, the card
    // already holds the status read after the change.
    ASSERT_EQ(card_->fields().provider, "openai");
    card_->askRemoveKey();
    auto* alert = window_->findChild<qv::design::AlertSheet*>();
    ASSERT_TRUE(alert);
    alert->choose(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return card_->note().has_value(); }, 5000));
    EXPECT_EQ(card_->note(), "API key removed");
    EXPECT_EQ(card_->fields().provider, "");
    EXPECT_EQ(card_->problem(), std::nullopt);
}

TEST_F(AssistantProviderCardTest, AFailedReadBackShowsItsErrorBesideTheNote) {
    server_.fault(
        Json{{"path", "/api/app/settings"}, {"method", "GET"}, {"mode", "status"}, {"status", 503}, {"count", 1}});
    card_->save();
    ASSERT_TRUE(qv::test::waitUntil([&] { return card_->note().has_value(); }, 5000));
    EXPECT_EQ(card_->note(), "AI settings saved");
    ASSERT_TRUE(card_->problem().has_value());
    EXPECT_EQ(card_->problem()->rfind("Couldn't read the settings again: ", 0), 0u) << *card_->problem();
}

// A disconnect whose answer never came may have gone through: the card says
// so beside it, and the status is read again once the server answers.
TEST_F(AssistantProviderCardTest, ADisconnectWithoutAnAnswerSaysItMayStillHappenAndReadsAgain) {
    using namespace std::chrono_literals;
    const qv::test::ShortRequestTimeout shortTimeout(1500ms);
    server_.fault(Json{{"path", "/api/admin/ai/xai/disconnect"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    card_->askDisconnect("xai");
    auto* alert = window_->findChild<qv::design::AlertSheet*>();
    ASSERT_TRUE(alert);
    alert->choose(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return card_->problem().has_value(); }, 10000));
    EXPECT_EQ(card_->problem(), std::optional<std::string>(kOutcomeUnknownText));
    const auto reads = [&] {
        std::size_t count = 0;
        for (const auto& entry : requestsTo("/api/app/settings")) count += entry["method"] == "GET";
        return count;
    };
    EXPECT_EQ(reads(), 0u) << "nothing is read before the server answers";

    server_.releaseStalls();
    model_->reloadSummary();  // any answer of the server will do
    EXPECT_TRUE(qv::test::waitUntil([&] { return reads() > 0; }, 10000));
}

TEST_F(AssistantProviderCardTest, NotesClearOnTheirOwnTimerOnly) {
    card_->showNote("first");
    clock_.advance(2);
    card_->showNote("second");
    clock_.advance(1);  // the first one's timer ends: the second stays
    EXPECT_EQ(card_->note(), "second");
    clock_.advance(2);
    EXPECT_EQ(card_->note(), std::nullopt);
}

TEST_F(AssistantProviderCardTest, ASuperGrokSignInIsApprovedOnTheSecondPoll) {
    bool opened = false;
    qv::design::setLinkOpenerForTesting([&](const QUrl&) { return opened = true; });
    card_->chooseProvider("xai");
    card_->signIn().start("xai");
    ASSERT_TRUE(qv::test::waitUntil([&] { return !card_->signIn().code().empty(); }, 5000));
    EXPECT_TRUE(opened);  // a secure page opens by itself
    EXPECT_TRUE(card_->signIn().sheetShown());
    auto* sheet = window_->window()->findChild<pages::settings::SubscriptionCodeSheet*>();
    if (sheet) {
        sheet->copyCode();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), card_->signIn().code());
        EXPECT_EQ(card_->note(), "Code copied");
    }
    clock_.advance(3);
    ASSERT_TRUE(qv::test::waitUntil([&] { return requestsTo("/api/admin/ai/xai/poll").size() == 1; }, 5000));
    // The first poll's answer comes back before the next sleep starts: step in small steps.
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            clock_.advance(0.5);
            return card_->note() == "SuperGrok connected";
        },
        5000));
    EXPECT_FALSE(card_->signIn().connecting());
    EXPECT_FALSE(card_->signIn().sheetShown());
    qv::design::setLinkOpenerForTesting({});
}

// The session changes while the card waits for the server: the core drops
// the answer, and neither "Fetching…" nor "Waiting for approval…" stays.
TEST_F(AssistantProviderCardTest, NothingWaitsForAnAnswerTheSessionDropped) {
    auto* fetch = card_->findChild<qv::design::QVBtn*>(QStringLiteral("qv.settings.ai.fetch"));
    ASSERT_TRUE(fetch);
    server_.fault({{"path", "/api/admin/ai/models"}, {"mode", "stall"}, {"ms", 1500}, {"count", 1}});
    card_->fetchModels();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/admin/ai/models").empty(); }, 5000));
    EXPECT_EQ(fetch->text(), QStringLiteral("Fetching\u2026"));
    Store::bumpSessionGeneration();
    EXPECT_TRUE(qv::test::waitUntil([&] { return fetch->text() == QStringLiteral("Fetch models"); }, 5000));

    card_->chooseProvider("xai");
    server_.fault({{"path", "/api/admin/ai/xai/connect"}, {"mode", "stall"}, {"ms", 1500}, {"count", 1}});
    card_->signIn().start("xai");
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/admin/ai/xai/connect").empty(); }, 5000));
    EXPECT_TRUE(card_->signIn().connecting());
    Store::bumpSessionGeneration();
    EXPECT_TRUE(qv::test::waitUntil([&] { return !card_->signIn().connecting(); }, 5000));
    EXPECT_FALSE(card_->signIn().problem());  // an answer of an ended session is nobody's
}

}  // namespace assistant_provider_card_test
}  // namespace qv::app::test
