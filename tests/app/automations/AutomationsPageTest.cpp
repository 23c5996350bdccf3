// The automations page against the local server: the list and its counts,
// then creating, editing, running and deleting automations and places, each
// checked as the server received it and as the page shows it afterwards.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <set>

#include "app/automations/AutomationCard.h"
#include "app/automations/AutomationEditor.h"
#include "app/automations/AutomationsPage.h"
#include "app/automations/PlaceEditor.h"
#include "app/automations/SentenceView.h"
#include "app/design/TextStyles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/PushButton.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "app/support/PageWork.h"

namespace qv::app::test {
namespace {

using pages::AutomationCard;
using pages::AutomationsPage;

class AutomationsPageTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        model_->selectCar(kNova);
        window_.resize(1000, 800);
        page_ = new AutomationsPage(*context_, &window_);
        load(false);
        server_.clearRequests();
    }
    void TearDown() override {
        delete page_;
        PageFixture::TearDown();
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

    // Every request to `path` by `method`, with its body.
    std::vector<Json> bodiesOf(const std::string& method, const std::string& path) const {
        std::vector<Json> found;
        for (const auto& entry : server_.requests())
            if (entry["method"] == method && entry["path"] == path) {
                const auto body = entry["body"].get<std::string>();
                found.push_back(body.empty() ? Json() : parseJson(body));
            }
        return found;
    }
    // What the page reported, in order; also reports a later one covered at once.
    QStringList& reports() {
        if (!reporting_) {
            reporting_ = true;
            QObject::connect(page_, &AutomationsPage::toastShown, &window_,
                             [this](const QString& text, bool) { reports_ << text; });
        }
        return reports_;
    }
    void typeInto(QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->textEdited(text);
    }

    bool reporting_ = false;
    QStringList reports_;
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

// A driving car's readings change the car list every few seconds; the page
// shows of it only the chosen car and its units, so such a reading makes and
// destroys nothing (the page rebuilds at once when it does, so nothing is
// left to wait for).
TEST_F(AutomationsPageTest, AReadingOfTheCarListRebuildsNothingItDoesNotShow) {
    window_.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page_->isVisible(); }));
    const auto cards = page_->cards();
    qv::test::PageWork work;
    for (const double battery : {61.0, 60.0}) {
        model_->modifySummary([&](std::optional<Summary>& summary) {
            for (auto& car : *summary->vehicles)
                if (car.vin == kNova) car.battery = battery;
        });
        EXPECT_EQ(work.madeNames(), std::vector<std::string>{}) << battery;
        EXPECT_EQ(work.destroyed, 0) << battery;
    }
    EXPECT_EQ(page_->cards(), cards);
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

// The first switch's request waits at the server while the second goes: both
// arrive, both are reported, neither cancels the other.
TEST_F(AutomationsPageTest, TwoOverlappingSwitchesBothReachTheServerAndBothReport) {
    auto& heard = reports();
    server_.fault(
        Json{{"path", "/api/app/automations"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 800}, {"count", 1}});
    page_->setEnabled(page_->cards()[0]->automation(), false);
    page_->setEnabled(page_->cards()[1]->automation(), true);
    EXPECT_EQ(page_->changesRunning(), 2);
    ASSERT_TRUE(qv::test::waitUntil([&] { return heard.size() == 2; }, 8000)) << heard.join('|').toStdString();
    EXPECT_TRUE(heard.contains("Disabled"));
    EXPECT_TRUE(heard.contains("Enabled"));
    std::set<std::int64_t> ids;
    for (const auto& body : bodiesOf("POST", "/api/app/automations")) ids.insert(body["id"].get<std::int64_t>());
    EXPECT_EQ(ids, (std::set<std::int64_t>{21, 22}));
    EXPECT_EQ(page_->cards()[0]->stateWord(), QStringLiteral("Paused"));
    EXPECT_EQ(page_->cards()[1]->stateWord(), QStringLiteral("Active"));

    // The same switch flipped again while its request is on its way goes once.
    server_.clearRequests();
    server_.fault(
        Json{{"path", "/api/app/automations"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 500}, {"count", 1}});
    page_->setEnabled(page_->cards()[0]->automation(), true);
    page_->setEnabled(page_->cards()[0]->automation(), true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return heard.size() == 3; }, 8000));
    qv::test::settle(300);
    EXPECT_EQ(bodiesOf("POST", "/api/app/automations").size(), 1u);
}

// A switch while the editor's save waits at the server: both arrive, the
// switch reports and the saved name shows; Cancel meanwhile keeps the sheet.
TEST_F(AutomationsPageTest, ASwitchDuringASaveGoesAsWell) {
    auto& heard = reports();
    server_.fault(
        Json{{"path", "/api/app/automations"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 800}, {"count", 1}});
    QPointer<pages::AutomationEditor> editor = page_->openEditor(page_->cards()[1]->automation());
    editor->editState().name = "Plug in, please";
    editor->save();
    EXPECT_TRUE(editor->saving());
    page_->setEnabled(page_->cards()[0]->automation(), false);
    editor->cancel();
    QApplication::processEvents();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(
        qv::test::waitUntil([&] { return heard.contains("Disabled") && names().contains("Plug in, please"); }, 8000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !editor; }, 3000));  // saved: the sheet closed
    const auto bodies = bodiesOf("POST", "/api/app/automations");
    ASSERT_EQ(bodies.size(), 2u);
    std::set<std::string> seen;
    for (const auto& body : bodies)
        seen.insert(body["name"].get<std::string>() + (body["enabled"] == false ? " off" : ""));
    // The reminder was paused, and stays so.
    EXPECT_EQ(seen, (std::set<std::string>{"Plug in, please off", "Warm the cabin before work off"}));
}

// A removal while the place's save waits at the server: both arrive, and the
// sheet closes once both ended.
TEST_F(AutomationsPageTest, ARemovalDuringAPlaceSaveGoesAsWell) {
    server_.fault(Json{{"path", "/api/app/places"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 800}, {"count", 1}});
    QPointer<pages::PlaceEditor> editor = page_->openPlaceEditor(page_->data()->places->at(1));
    editor->nameField()->setText(QStringLiteral("Work"));
    editor->save();
    editor->askToRemove();
    ASSERT_TRUE(alert("qv.automations.removePlace"));
    alert("qv.automations.removePlace")->choose(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return bodiesOf("POST", "/api/app/places").size() == 2; }, 8000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !editor; }, 5000));
    std::set<std::string> seen;
    for (const auto& body : bodiesOf("POST", "/api/app/places"))
        seen.insert(body.contains("delete") ? "delete" : "save");
    EXPECT_EQ(seen, (std::set<std::string>{"delete", "save"}));
}

// "Run now" twice sends one run, confirms it and leaves the list where it was
// scrolled to; with the server gone the page says so, in view.
TEST_F(AutomationsPageTest, RunNowGoesOnceConfirmsKeepsTheScrollAndSaysWhenTheServerIsGone) {
    auto& heard = reports();
    page_->setGeometry(0, 0, 800, 420);
    window_.show();
    qv::test::settle(50);
    auto* bar = static_cast<QAbstractScrollArea*>(page_->scrollArea())->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();

    const auto last = page_->cards()[2]->automation();
    page_->runNow(last);
    page_->runNow(last);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !heard.isEmpty(); }, 5000));
    qv::test::settle(100);
    EXPECT_EQ(heard, QStringList{QStringLiteral("Ran it \u2014 check Alerts for the result")});
    EXPECT_EQ(bodiesOf("POST", "/api/app/automations/23/run").size(), 1u);
    EXPECT_EQ(bar->value(), scrolled);
    auto* toast = page_->findChild<QWidget*>(QStringLiteral("qv.automations.toast"));
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_TRUE(page_->rect().contains(toast->geometry()));

    server_.stop();
    page_->runNow(page_->cards()[0]->automation());
    ASSERT_TRUE(qv::test::waitUntil([&] { return heard.size() == 2; }, 8000));
    EXPECT_TRUE(heard[1].startsWith(QStringLiteral("Could not run it: "))) << heard[1].toStdString();
    EXPECT_GT(heard[1].size(), QStringLiteral("Could not run it: ").size());
    EXPECT_TRUE(page_->toastIsError());
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(bar->value(), scrolled);
}

// Nonsense is refused beside its field, and "Save" says why it does nothing.
TEST_F(AutomationsPageTest, TheEditorsRefuseNonsenseAndSayWhy) {
    auto* editor = page_->openEditor(std::nullopt);
    EXPECT_EQ(editor->notice(), QStringLiteral("To save, give it a name and add an action."));
    EXPECT_FALSE(editor->confirmButton()->actionEnabled());
    auto* value = editor->findChild<QLineEdit*>(QStringLiteral("qv.automations.value"));
    ASSERT_TRUE(value);
    auto* note = editor->findChild<design::StyledLabel*>(QStringLiteral("qv.automations.valueNote"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isHidden());
    for (const char* typed : {"500", "abc"}) {
        typeInto(value, QString::fromLatin1(typed));
        EXPECT_FALSE(note->isHidden()) << typed;
        EXPECT_TRUE(note->sourceText().startsWith(QStringLiteral("Enter a number from "))) << typed;
        EXPECT_TRUE(editor->notice().contains(QStringLiteral("enter a value its field can take"))) << typed;
    }
    editor->closeSheet();

    auto* place = page_->openPlaceEditor(std::nullopt);
    typeInto(place->latField(), QStringLiteral("95"));
    typeInto(place->lonField(), QStringLiteral("200"));
    EXPECT_EQ(place->latitudeNote(), QStringLiteral("Latitude runs from -90 to 90."));
    EXPECT_EQ(place->longitudeNote(), QStringLiteral("Longitude runs from -180 to 180."));
    EXPECT_EQ(place->notice(), QStringLiteral("To save, correct the position."));
    EXPECT_FALSE(place->confirmButton()->actionEnabled());
    typeInto(place->latField(), QStringLiteral("52.5"));
    typeInto(place->lonField(), QStringLiteral("13.4"));
    EXPECT_TRUE(place->latitudeNote().isEmpty());
    EXPECT_TRUE(place->notice().isEmpty());
    EXPECT_TRUE(place->confirmButton()->actionEnabled());
}

// A name of ten thousand characters keeps the page and the editor within the window.
TEST_F(AutomationsPageTest, ALongNameNeverWidensThePage) {
    auto answer = *page_->data();
    answer.automations->front().name = std::string(10000, 'W');
    answer.places->front().name = std::string(10000, 'P');
    page_->present(answer);
    page_->setGeometry(0, 0, 800, 600);
    window_.show();
    qv::test::settle(50);
    EXPECT_LE(page_->minimumSizeHint().width(), 800);
    for (auto* card : page_->cards()) EXPECT_LE(card->width(), 800);
    auto* editor = page_->openEditor(page_->cards()[0]->automation());
    qv::test::settle(50);
    EXPECT_LE(editor->width(), window_.width());
}

}  // namespace
}  // namespace qv::app::test
