// The automations page against the local server: the list and its counts,
// then creating, editing, running and deleting automations and places, each
// checked as the server received it and as the page shows it afterwards.

#include <QApplication>

#include "app/automations/AutomationCard.h"
#include "app/automations/AutomationEditor.h"
#include "app/automations/AutomationsPage.h"
#include "app/automations/PlaceEditor.h"
#include "app/automations/SentenceView.h"
#include "app/kit/AlertSheet.h"
#include "app/model/ModelFixture.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/support/EventLoop.h"

namespace qv::app::test {
namespace {

using pages::AutomationCard;
using pages::AutomationsPage;

class AutomationsPageTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        commands_ = std::make_unique<CarCommandService>(*model_);
        context_ = std::make_unique<PageContext>(PageContext{*model_, requests_, *commands_});
        signIn();
        refreshAndWait();
        model_->selectCar(kNova);
        window_.resize(1000, 800);
        page_ = new AutomationsPage(*context_, &window_);
        load(false);
        server_.clearRequests();
    }
    void TearDown() override {
        delete page_;
        ModelFixture::TearDown();
    }

    void load(bool force) {
        bool done = false;
        page_->load(force, [&] { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    }
    QStringList names() const {
        QStringList out;
        for (auto* card : page_->cards()) out << QString::fromStdString(card->automation().name.value_or(""));
        return out;
    }
    // The body of the last request to `target` ("POST /api/app/automations").
    Json lastBody(const std::string& method, const std::string& path) const {
        Json found;
        for (const auto& entry : server_.requests())
            if (entry["method"] == method && entry["path"] == path) found = parseJson(entry["body"].get<std::string>());
        return found;
    }
    design::AlertSheet* alert(const char* name) const {
        return window_.findChild<design::AlertSheet*>(QString::fromLatin1(name));
    }
    ::testing::AssertionResult toastSays(const QString& text) {
        QString seen;
        const bool said = qv::test::waitUntil(
            [&] {
                if (!page_->toastText().isEmpty()) seen = page_->toastText();
                return seen == text;
            },
            5000);
        if (said) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the toast says " << seen.toStdString();
    }

    PageRegistry registry_;
    PageRequests requests_{registry_};
    std::unique_ptr<CarCommandService> commands_;
    std::unique_ptr<PageContext> context_;
    QWidget window_;
    AutomationsPage* page_ = nullptr;
};

TEST_F(AutomationsPageTest, ShowsTheCarsAutomationsPlacesAndCounts) {
    EXPECT_EQ(names(), (QStringList{"Warm the cabin before work", "Plug-in reminder", "Lock when I leave the office"}));
    EXPECT_EQ(page_->footerText().left(18), QStringLiteral("3 for this car \u00b7 e"));
    EXPECT_EQ(page_->placeRowTitles(), (QStringList{"Home", "Office", "Supercharger Schönefeld"}));
    const auto* first = page_->cards().front();
    EXPECT_EQ(first->sentence()->rowTexts().front(), QStringLiteral("WHEN it is 07:30 on Mon, Tue, Wed, Thu, Fri"));
    EXPECT_EQ(page_->cards()[1]->stateWord(), QStringLiteral("Paused"));
    // The last card has no "enabled": it counts as active.
    EXPECT_EQ(page_->cards()[2]->stateWord(), QStringLiteral("Active"));

    page_->setStatus(pages::StatusFilter::paused);
    EXPECT_EQ(names(), (QStringList{"Plug-in reminder"}));
    page_->setQuery(QStringLiteral("  CABIN "));
    EXPECT_TRUE(names().isEmpty());
    page_->setStatus(pages::StatusFilter::all);
    EXPECT_EQ(names(), (QStringList{"Warm the cabin before work"}));
    EXPECT_TRUE(page_->stateText().isEmpty());
}

TEST_F(AutomationsPageTest, CreatesEditsRunsAndDeletes) {
    // Create: a name and one action, then "Save".
    auto* editor = page_->openEditor(std::nullopt);
    EXPECT_FALSE(editor->canSave());
    editor->editState().name = "Honk at sunset";
    editor->editState().trigger.type = "sun";
    pages::commitRow(editor->editState().actions, std::nullopt,
                     *JSONValue::fromJson(parseJson(R"({"command":"honk_horn"})")).asObject());
    editor->stateEdited();
    ASSERT_TRUE(editor->canSave());
    editor->save();
    ASSERT_TRUE(qv::test::waitUntil([&] { return names().size() == 4; }, 5000));
    const auto created = lastBody("POST", "/api/app/automations");
    EXPECT_EQ(created["trigger"], parseJson(R"({"event":"sunset","offsetMinutes":-30,"type":"sun"})"));
    EXPECT_EQ(created["vin"], kNova);
    EXPECT_EQ(created["enabled"], true);

    // Edit: a new name; the stored trigger goes back as it came.
    auto original = page_->cards()[1]->automation();
    editor = page_->openEditor(original);
    editor->editState().name = "Plug in, please";
    editor->save();
    ASSERT_TRUE(qv::test::waitUntil([&] { return names().contains("Plug in, please"); }, 5000));
    const auto edited = lastBody("POST", "/api/app/automations");
    EXPECT_EQ(edited["id"], 22);
    EXPECT_EQ(edited["trigger"].dump(), toJson(*original.trigger).dump());

    // Run: the server counts it, the page shows the new count.
    page_->runNow(page_->cards()[0]->automation());
    ASSERT_TRUE(toastSays(QStringLiteral("Ran it \u2014 check Alerts for the result")));
    EXPECT_TRUE(page_->cards()[0]->historyText().contains(QStringLiteral("Ran 43\u00d7")));

    // Delete: asked first, then gone from the list at once, not kept by the cache.
    page_->askToDelete(page_->cards()[2]->automation());
    ASSERT_TRUE(alert("qv.automations.confirmDelete"));
    EXPECT_EQ(alert("qv.automations.confirmDelete")->title(), QStringLiteral("Delete this automation?"));
    alert("qv.automations.confirmDelete")->choose(1);
    ASSERT_TRUE(toastSays(QStringLiteral("Deleted")));
    EXPECT_FALSE(names().contains("Lock when I leave the office"));
    EXPECT_EQ(names().size(), 3);
}

TEST_F(AutomationsPageTest, FailuresShowAndKeepTheList) {
    server_.fault(Json{{"path", "/api/app/automations/21"}, {"mode", "status"}, {"status", 500}});
    page_->askToDelete(page_->cards()[0]->automation());
    alert("qv.automations.confirmDelete")->choose(1);
    ASSERT_TRUE(toastSays(QStringLiteral("Could not remove it: Injected failure (HTTP 500).")));
    EXPECT_TRUE(page_->toastIsError());
    EXPECT_EQ(names().size(), 3);

    // A failed switch reloads before it tells.
    server_.fault(Json{{"path", "/api/app/automations"}, {"mode", "status"}, {"status", 500}, {"method", "POST"}});
    page_->setEnabled(page_->cards()[0]->automation(), false);
    ASSERT_TRUE(toastSays(QStringLiteral("Could not change it: Injected failure (HTTP 500).")));
    EXPECT_EQ(page_->cards()[0]->stateWord(), QStringLiteral("Active"));
}

TEST_F(AutomationsPageTest, TheOpenEditorFollowsTheCarsFieldsAndAFailedCatalogueOffersRetry) {
    auto* editor = page_->openEditor(std::nullopt);
    const auto novaFields = pages::allFields(editor->fieldGroups());
    EXPECT_TRUE(editor->catalogProblem().isEmpty());

    server_.fault(Json{{"path", "/api/app/fields"}, {"mode", "status"}, {"status", 503}, {"count", 1}});
    model_->selectCar(kComet);
    load(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !editor->catalogProblem().isEmpty(); }, 5000));
    EXPECT_TRUE(editor->catalogProblem().contains(QStringLiteral("HTTP 503")))
        << editor->catalogProblem().toStdString();
    // Meanwhile the editor offers what the page offers, the car's latest names
    // included once they arrive.
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return pages::allFields(editor->fieldGroups()) == pages::allFields(page_->fieldGroups()); }, 5000));

    emit editor->retryCatalogRequested();
    ASSERT_TRUE(qv::test::waitUntil([&] { return editor->catalogProblem().isEmpty(); }, 5000));
    EXPECT_EQ(pages::allFields(editor->fieldGroups()), pages::allFields(page_->fieldGroups()));
    EXPECT_NE(pages::allFields(editor->fieldGroups()), novaFields);
}

TEST_F(AutomationsPageTest, PlacesAreAddedAndRemoved) {
    auto* editor = page_->openPlaceEditor(std::nullopt);
    editor->nameField()->setText(QStringLiteral("Gym"));
    editor->latField()->setText(QStringLiteral("95"));
    editor->lonField()->setText(QStringLiteral("13.4"));
    EXPECT_FALSE(editor->canSave());  // past the pole
    editor->latField()->setText(QStringLiteral("52.5"));
    EXPECT_TRUE(editor->canSave());
    editor->save();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page_->placeRowTitles().contains("Gym"); }, 5000));
    const auto body = lastBody("POST", "/api/app/places");
    EXPECT_EQ(body, parseJson(R"({"name":"Gym","lat":52.5,"lon":13.4,"radius":150})"));

    page_->askToRemove(page_->data()->places->front());
    alert("qv.automations.confirmRemove")->choose(1);
    ASSERT_TRUE(toastSays(QStringLiteral("Place removed")));
    EXPECT_EQ(lastBody("POST", "/api/app/places").dump(), R"({"delete":true,"id":1})");
    EXPECT_FALSE(page_->placeRowTitles().contains("Home"));
}

TEST_F(AutomationsPageTest, ThePlaceSearchAsksTheGeocoder) {
    auto* editor = page_->openPlaceEditor(std::nullopt);
    editor->queryField()->setText(QStringLiteral("B"));
    editor->submitSearch();
    ASSERT_TRUE(qv::test::waitUntil([&] { return editor->resultTitles().size() == 3; }, 5000));
    editor->pick(0);
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Brandenburger Tor"));
    EXPECT_EQ(editor->latField()->text(), QStringLiteral("52.516300"));
    EXPECT_EQ(editor->note(), QStringLiteral("Using Pariser Platz, 10117 Berlin, Germany."));
    editor->queryField()->setText(QStringLiteral("nowhere"));
    editor->submitSearch();
    ASSERT_TRUE(qv::test::waitUntil([&] { return editor->searchStatus() == "Nothing found for that."; }, 5000));
}

}  // namespace
}  // namespace qv::app::test
