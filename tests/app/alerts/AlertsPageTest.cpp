// The alerts page against the local server: what it asks for, the list it
// shows, paging under changing filters, live events, and the set-up card.

#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "app/alerts/AlertFilterBar.h"
#include "app/alerts/AlertsLook.h"
#include "app/alerts/AlertsPage.h"
#include "app/alerts/EventDetailSheet.h"
#include "app/alerts/EventRow.h"
#include "app/alerts/NotifySettings.h"
#include "app/alerts/NotifySetupCard.h"
#include "app/alerts/RulesPage.h"
#include "app/design/Fonts.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/SystemPrefs.h"
#include "app/kit/Chips.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/SearchField.h"
#include "app/kit/Segmented.h"
#include "app/model/AccountSettings.h"
#include "app/model/WriteOutcome.h"
#include "app/shared/AIAnalyzeButton.h"
#include "app/support/PageFixture.h"
#include "app/support/WidgetsMadeIn.h"
#include "core/store/Preferences.h"
#include "support/ShortRequestTimeout.h"

namespace qv::app::test {
namespace {

using pages::AlertsPage;

class AlertsPageTest : public PageFixture {
protected:
    void SetUp() override { PageFixture::SetUp(); }

    std::unique_ptr<AlertsPage> makePage() {
        auto page = std::make_unique<AlertsPage>(*context_);
        page->resize(900, 700);
        return page;
    }

    // Loads the first page and waits until it is on screen.
    void loadAndWait(AlertsPage& page, bool force = false) {
        bool done = false;
        page.load(force, [&] { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    }

    // The queries of the event requests the server saw, oldest first.
    std::vector<std::string> eventQueries() const {
        std::vector<std::string> out;
        for (const auto& entry : server_.requests())
            if (entry["path"] == "/api/app/events") out.push_back(entry["query"].get<std::string>());
        return out;
    }
};

TEST_F(AlertsPageTest, FirstPageShowsFiftyWithTheCountAndLoadsMoreWithoutDuplicates) {
    auto page = makePage();
    loadAndWait(*page);
    ASSERT_EQ(page->rows().size(), 50u);
    const auto total = page->feed().total();
    EXPECT_GT(total, 100);
    EXPECT_EQ(page->countLine(), QString::number(total) + QStringLiteral(" events"));
    EXPECT_TRUE(page->loadMoreShown());
    ASSERT_EQ(eventQueries().size(), 1u);
    EXPECT_TRUE(eventQueries()[0].starts_with("limit=50&offset=0&kinds=alert,state,command&from="));

    page->loadMore();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page->rows().size() == 100u; }, 5000));
    EXPECT_TRUE(eventQueries().back().starts_with("limit=50&offset=50&"));
    std::set<std::int64_t> ids;
    for (auto* row : page->rows()) EXPECT_TRUE(ids.insert(row->event().id).second);

    // Within a minute the cached page serves without a request; a refresh asks.
    server_.clearRequests();
    loadAndWait(*page);
    EXPECT_TRUE(eventQueries().empty());
    loadAndWait(*page, true);
    EXPECT_EQ(eventQueries().size(), 1u);
}

TEST_F(AlertsPageTest, ANextPageAskedForUnderOldFiltersIsDropped) {
    auto page = makePage();
    loadAndWait(*page);
    ASSERT_EQ(page->rows().size(), 50u);
    // The next page's answer is held back until the filters have changed.
    server_.fault(Json{{"path", "/api/app/events"}, {"mode", "stall"}, {"ms", 700}, {"count", 1}});
    page->loadMore();
    emit page->filterBar()->rangePicker()->selectionWritten(QStringLiteral("24h"));
    // Both answers have arrived: the new first page and the late next page.
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return eventQueries().size() == 3 && !page->fetchingMore() && !page->firstPageLoading(); }, 5000));
    // The two requests race to the server; which came first does not matter.
    const auto queries = eventQueries();
    const auto asked = [&](const char* offset) {
        return std::count_if(queries.begin() + 1, queries.end(),
                             [&](const std::string& query) { return query.find(offset) != std::string::npos; });
    };
    EXPECT_EQ(asked("offset=50"), 1);
    EXPECT_EQ(asked("offset=0"), 1);
    const auto shown = page->rows().size();
    EXPECT_LE(shown, 50u);
    EXPECT_EQ(std::int64_t(shown), std::min<std::int64_t>(page->feed().total(), 50));
    for (auto* row : page->rows())
        EXPECT_GT(*row->event().ts, double(QDateTime::currentMSecsSinceEpoch()) - 90'000'000);
}

TEST_F(AlertsPageTest, FiltersAndSearchReachTheServer) {
    auto page = makePage();
    loadAndWait(*page);
    auto* bar = page->filterBar();
    // Two cars: the picker is there.
    EXPECT_FALSE(bar->carPicker()->isHidden());
    server_.clearRequests();
    bar->severityChips()[3]->click();  // critical
    ASSERT_TRUE(qv::test::waitUntil([&] { return !eventQueries().empty() && !page->feed().loading(); }, 5000));
    EXPECT_NE(eventQueries().back().find("&severities=critical"), std::string::npos);

    server_.clearRequests();
    auto* edit = bar->searchField()->lineEdit();
    for (const char* text : {"s", "se", "sentry & co"}) {
        edit->setText(QString::fromUtf8(text));
        emit edit->textEdited(edit->text());
    }
    EXPECT_TRUE(bar->searchPending());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !eventQueries().empty(); }, 5000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !bar->searchPending() && !page->feed().loading(); }, 5000));
    // One request for the burst, with the text encoded.
    ASSERT_EQ(eventQueries().size(), 1u);
    EXPECT_NE(eventQueries()[0].find("&q=sentry%20%26%20co&"), std::string::npos);
}

TEST_F(AlertsPageTest, LiveEventsJoinTheTopOnceAndTheBadgeClears) {
    auto page = makePage();
    loadAndWait(*page);
    const auto total = page->feed().total();
    model_->setAlertBadge(3);
    page->show();
    EXPECT_EQ(model_->alertBadge(), 0);

    auto events = model_->events();
    AppEvent live;
    live.id = 999'001;
    live.kind = "alert";
    live.severity = "critical";
    live.name = "doorOpen";
    live.detail = "<b>door</b> opened";
    live.vin = kNova;
    events.insert(events.begin(), live);
    model_->setEvents(events);
    ASSERT_EQ(page->rows().front()->event().id, 999'001);
    EXPECT_EQ(page->feed().total(), total + 1);
    // Shown as written, never as markup.
    EXPECT_TRUE(page->rows().front()->shownTexts().contains(QStringLiteral("<b>door</b> opened")));
    model_->setEvents(events);  // the same newest event again
    EXPECT_EQ(page->feed().total(), total + 1);

    auto* sheet = page->openDetail(page->rows().front()->event());
    EXPECT_EQ(sheet->title(), QStringLiteral("Door opened"));  // the alert's own title, not its key
    EXPECT_EQ(sheet->rowLabels(), (QStringList{"Kind", "Severity", "Vehicle"}));
    EXPECT_EQ(sheet->dataBox(), nullptr);
    EXPECT_EQ(sheet->detailsLink(), nullptr);
}

// A live alert joins the top without moving what a member who scrolled down
// is reading; at the top it eases in (and under gentle motion it is simply there).
TEST_F(AlertsPageTest, ALiveAlertDoesNotMoveTheTimelineUnderAReader) {
    auto page = makePage();
    page->show();  // showing loads the first page
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->firstPageLoading() && !page->rows().empty(); }, 5000));
    QScrollBar* bar = page->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(qv::test::waitUntil([&] { return bar->maximum() > 600; }, 5000));
    const auto liveEvent = [&](std::int64_t id) {
        auto events = model_->events();
        AppEvent live;
        live.id = id;
        live.kind = "alert";
        live.severity = "critical";
        live.name = "doorOpen";
        live.detail = "Door opened";
        live.vin = kNova;
        events.insert(events.begin(), live);
        model_->setEvents(events);
    };
    QPointer<pages::EventRow> read = page->rows()[10];
    const auto readAt = [&] { return read ? read->mapTo(page.get(), QPoint()).y() : -1; };

    bar->setValue(500);
    qv::test::settle(50);
    ASSERT_EQ(bar->value(), 500);
    const int before = readAt();
    liveEvent(999'101);
    ASSERT_EQ(page->rows().front()->event().id, 999'101);
    EXPECT_EQ(readAt(), before) << "the row being read stays under the reader";
    qv::test::settle(50);
    EXPECT_EQ(readAt(), before);
    EXPECT_GT(bar->value(), 500);

    bar->setValue(0);
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    liveEvent(999'102);
    auto* eased = page->rows().front();
    EXPECT_NE(eased->graphicsEffect(), nullptr) << "at the top the new row fades in";
    ASSERT_TRUE(qv::test::waitUntil([&] { return eased->graphicsEffect() == nullptr; }, 5000));
    EXPECT_EQ(eased->maximumHeight(), QWIDGETSIZE_MAX);
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    liveEvent(999'103);
    EXPECT_EQ(page->rows().front()->graphicsEffect(), nullptr) << "gentle motion: no fade";
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

// A long line of the raw data scrolls sideways inside its box, with its bar.
TEST_F(AlertsPageTest, TheRawDataScrollsSideways) {
    FeedEvent event;
    event.id = 8;
    event.kind = "alert";
    event.name = "x";
    event.data = JSONValue::fromJson(parseJson(R"({"note":")" + std::string(400, 'a') + R"("})"));
    pages::EventDetailSheet sheet(event, {});
    sheet.resize(480, 500);
    sheet.show();
    sheet.detailsLink()->click();
    QPlainTextEdit* box = sheet.dataBox();
    ASSERT_TRUE(qv::test::waitUntil([&] { return box->horizontalScrollBar()->maximum() > 0; }, 5000));
    EXPECT_LE(box->width(), sheet.width()) << "the line does not widen the sheet";
    EXPECT_TRUE(qv::test::waitUntil([&] { return box->horizontalScrollBar()->isVisible(); }, 5000));
    QWheelEvent wheel(QPointF(10, 10), box->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box->viewport(), &wheel);
    EXPECT_GT(box->horizontalScrollBar()->value(), 0);
}

TEST_F(AlertsPageTest, TheDetailSheetReadsAsSentencesAndKeepsTheRawDataBehindDetails) {
    FeedEvent event;
    event.id = 7;
    event.kind = "alert";
    event.name = "charge_port_door_open";
    event.data = JSONValue::fromJson(parseJson(R"({"rule":"portOpen","door":"charge_port"})"));
    pages::EventDetailSheet sheet(event, {});
    EXPECT_EQ(sheet.title(), QStringLiteral("Charge port door open"));
    ASSERT_NE(sheet.dataBox(), nullptr);
    ASSERT_NE(sheet.detailsLink(), nullptr);
    EXPECT_FALSE(sheet.dataBox()->isVisibleTo(&sheet));
    sheet.detailsLink()->click();
    EXPECT_TRUE(sheet.dataBox()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.dataBox()->toPlainText().contains(QStringLiteral("\"door\": \"charge_port\"")));

    pages::EventRow row(event, {});
    EXPECT_TRUE(row.shownTexts().contains(QStringLiteral("Charge port door open")));
}

// A row's texts in their type roles: an alert's own name set like code, the
// name of any other event as a title, its time and its detail smaller.
TEST_F(AlertsPageTest, ARowSetsEachTextInItsRole) {
    struct Case {
        const char* kind;
        const char* name;
        qreal titleSize;
        QFont::Weight titleWeight;
        bool monospaced;
    };
    const Case cases[] = {
        {"alert", "charge_port_door_open", 12.5, QFont::Medium, true},
        {"state", "chargeStarted", 13.5, QFont::DemiBold, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FeedEvent event;
        event.id = 8;
        event.kind = c.kind;
        event.name = c.name;
        event.ts = 1.8e12;
        event.detail = "Front left";
        pages::EventRow row(event, {});
        const auto labels = row.findChildren<design::StyledLabel*>();
        ASSERT_GE(labels.size(), 3);
        // Title, time, detail: in that order in the row.
        const QFont title = labels[0]->font();
        EXPECT_DOUBLE_EQ(title.pointSizeF(), design::qtPointSize(c.titleSize));
        EXPECT_EQ(title.weight(), c.titleWeight);
        // The monospaced face the desktop names (which may draw with another where none is installed).
        const QFont code = design::systemFont(c.titleSize, c.titleWeight, design::FontDesign::Monospaced);
        EXPECT_EQ(title.family() == code.family(), c.monospaced) << title.family().toStdString();
        const auto sizeOf = [&](const QString& text) {
            for (auto* label : labels)
                if (label->sourceText() == text) return label->font().pointSizeF();
            return 0.0;
        };
        EXPECT_DOUBLE_EQ(sizeOf(QStringLiteral("Front left")), design::qtPointSize(11)) << "the caption";
        const auto when = std::find_if(labels.begin(), labels.end(), [](auto* label) {
            return label->sourceText().contains(QStringLiteral(" \u00b7 "));
        });
        ASSERT_NE(when, labels.end());
        EXPECT_DOUBLE_EQ((*when)->font().pointSizeF(), design::qtPointSize(10)) << "the least caption";
    }
}

TEST_F(AlertsPageTest, TheSetUpCardSavesAndReportsItsOutcome) {
    auto page = makePage();
    auto* card = page->setupCard();
    ASSERT_NE(card, nullptr);
    emit card->channelPicker()->selectionWritten(QStringLiteral("both"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !card->status().isEmpty(); }, 5000));
    EXPECT_EQ(card->status(), QStringLiteral("Alerts by push and email"));
    EXPECT_EQ(prefs::get(prefs::notifyChannel), "both");
    EXPECT_EQ(model_->summary()->settings->notify_channel, "both");

    answer("/api/app/settings", R"({"error":"locked","message":"Settings are locked."})", 500);
    emit card->channelPicker()->selectionWritten(QStringLiteral("email"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return card->status() == QStringLiteral("Settings are locked."); }, 5000));
    EXPECT_EQ(prefs::get(prefs::notifyChannel), "both");
    EXPECT_EQ(card->channelPicker()->selection().toString(), QStringLiteral("both"));
}

// A change whose answer never came may still be made: the picker keeps the
// member's choice and the card says so until the settings, read again once
// the server answers, settle it.
TEST_F(AlertsPageTest, TheSetUpCardKeepsAChoiceWithoutAnAnswerUntilTheSettingsAreReadAgain) {
    using namespace std::chrono_literals;
    auto page = makePage();
    auto* card = page->setupCard();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->channelPicker()->selection().toString(), QStringLiteral("email"));
    const qv::test::ShortRequestTimeout shortTimeout(1500ms);
    server_.fault(
        Json{{"path", "/api/app/settings"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    emit card->channelPicker()->selectionWritten(QStringLiteral("email"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return card->changesUnderWay() == 0; }, 10000));
    EXPECT_EQ(card->status(), QString::fromUtf8(kOutcomeUnknownText));
    EXPECT_EQ(card->channelPicker()->selection().toString(), QStringLiteral("email")) << "the member's choice stays";
    const auto reads = [&] {
        std::size_t count = 0;
        for (const auto& entry : requestsTo("/api/app/settings")) count += entry["method"] == "GET";
        return count;
    };
    EXPECT_EQ(reads(), 0u) << "nothing is read before the server answers";

    server_.releaseStalls();
    model_->reloadSummary();  // any answer of the server will do
    ASSERT_TRUE(qv::test::waitUntil([&] { return reads() > 0 && card->status().isEmpty(); }, 10000))
        << card->status().toStdString();
    EXPECT_EQ(card->channelPicker()->selection().toString(),
              QString::fromStdString(pages::channelValue(model_->account().settings())))
        << "the read settles what the picker shows";
}

// A search the server refuses: the results of the search before must not
// stand as if they matched; the page says what happened, the status code
// only behind "Details".
TEST_F(AlertsPageTest, ASearchTheServerRefusesClearsTheOldResultsAndSaysWhy) {
    auto page = makePage();
    loadAndWait(*page);
    ASSERT_FALSE(page->rows().empty());
    server_.fault(Json{{"path", "/api/app/events"}, {"mode", "status"}, {"status", 414}, {"body", ""}});
    page->filterBar()->seedQuery(QString(3000, u'x'));
    loadAndWait(*page);
    EXPECT_TRUE(page->rows().empty());
    EXPECT_TRUE(page->emptyStateShown());
    EXPECT_EQ(page->loadError(), QStringLiteral("This search is too long for the server. Shorten it and try again."));
    EXPECT_TRUE(page->loadErrorDetail().contains(QStringLiteral("414"))) << page->loadErrorDetail().toStdString();
    EXPECT_TRUE(page->countLine().isEmpty());

    // The same search again, now answered: the list comes back.
    server_.clearFaults();
    loadAndWait(*page, true);
    EXPECT_TRUE(page->loadError().isEmpty());
    EXPECT_FALSE(page->countLine().isEmpty());
}

// Two set-up changes while the server is slow: neither calls the other off;
// both reach the server, and a third choice of the same setting waits its
// turn, so the server ends with the last one.
TEST_F(AlertsPageTest, SetUpChangesUnderWayAllReachTheServerInTheirOrder) {
    auto page = makePage();
    auto* card = page->setupCard();
    ASSERT_NE(card, nullptr);
    server_.fault(
        Json{{"path", "/api/app/settings"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 500}, {"count", 3}});
    emit card->carAlertsPicker()->selectionWritten(QStringLiteral("serious"));
    emit card->channelPicker()->selectionWritten(QStringLiteral("email"));
    emit card->channelPicker()->selectionWritten(QStringLiteral("both"));
    EXPECT_EQ(card->changesUnderWay(), 2);
    EXPECT_EQ(card->channelPicker()->selection().toString(), QStringLiteral("both"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return card->changesUnderWay() == 0; }, 10000));

    std::vector<Json> bodies;
    for (const auto& entry : server_.requests())
        if (entry["method"] == "POST" && entry["path"] == "/api/app/settings")
            bodies.push_back(parseJson(entry["body"].get<std::string>()));
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), parseJson(R"({"notify_min_severity":"serious"})")), bodies.end());
    const auto email = std::find(bodies.begin(), bodies.end(), parseJson(R"({"notify_channel":"email"})"));
    const auto both = std::find(bodies.begin(), bodies.end(), parseJson(R"({"notify_channel":"both"})"));
    ASSERT_TRUE(email != bodies.end() && both != bodies.end());
    EXPECT_LT(email - bodies.begin(), both - bodies.begin());
    EXPECT_EQ(prefs::get(prefs::notifyMinSeverity), "serious");
    EXPECT_EQ(prefs::get(prefs::notifyChannel), "both");
    EXPECT_EQ(model_->summary()->settings->notify_channel, "both");
}

// The set-up card's links push the rules page over the alerts through the
// window's doors; the page makes no rules page of its own.
TEST_F(AlertsPageTest, TheRulesArePushedOverThePage) {
    auto page = makePage();
    ASSERT_NE(page->setupCard(), nullptr);
    for (auto* link : page->setupCard()->findChildren<design::TextLink*>())
        if (link->text() == QStringLiteral("Notification settings \u203a")) link->click();
    EXPECT_EQ(doors_.log, std::vector<QString>{"push alerts notifications"});
    EXPECT_TRUE(page->findChildren<pages::RulesPage*>().isEmpty());
}

// A driving car's every reading changes its speed and status in the car
// list, which no row shows; a new name is shown in the rows and the picker.
TEST_F(AlertsPageTest, TheRowsStayThroughTheCarListsReadingsAndTakeANewName) {
    auto page = makePage();
    page->show();
    loadAndWait(*page);
    ASSERT_FALSE(page->rows().empty());
    std::vector<QPointer<pages::EventRow>> before;
    for (auto* row : page->rows()) before.emplace_back(row);
    const qv::test::WidgetsMadeIn made(page.get());
    for (const double speed : {30.0, 42.0, 0.0}) {
        model_->modifySummary([speed](std::optional<Summary>& summary) {
            for (Vehicle& car : *summary->vehicles)
                if (car.vin == kNova) {
                    car.speed = speed;
                    car.status = speed > 0 ? "driving" : "parked";
                }
        });
    }
    for (std::size_t i = 0; i < before.size(); ++i) ASSERT_TRUE(before[i]) << "row " << i << " was made anew";
    EXPECT_EQ(made.count(), 0);

    const auto novaRow = [&]() -> pages::EventRow* {
        for (auto* row : page->rows())
            if (row->event().vin == kNova) return row;
        return nullptr;
    };
    ASSERT_TRUE(novaRow()) << "the sample timeline has events of the first car";
    model_->modifySummary([](std::optional<Summary>& summary) {
        for (Vehicle& car : *summary->vehicles)
            if (car.vin == kNova) car.name.wrappedValue = "Nova the Second";
    });
    const QString renamed = QStringLiteral("Nova the Second");
    EXPECT_TRUE(qv::test::waitUntil([&] { return novaRow() && novaRow()->shownTexts().contains(renamed); }));
    QStringList picked;
    for (int i = 0; i < page->filterBar()->carPicker()->count(); ++i)
        picked << page->filterBar()->carPicker()->itemText(i);
    EXPECT_TRUE(picked.contains(renamed)) << picked.join(QStringLiteral(", ")).toStdString();
}

TEST_F(AlertsPageTest, AnalyzeFollowsTheAssistantAsSoonAsItIsOfferedOrWithdrawn) {
    auto page = makePage();
    page->show();
    loadAndWait(*page);
    const auto shownButtons = [&] {
        int shown = 0;
        for (auto* button : page->findChildren<AIAnalyzeButton*>())
            if (button->isVisibleTo(page.get())) ++shown;
        return shown;
    };
    const auto offer = [&](bool available) {
        ServerSettings settings = model_->summary()->settings.value_or(ServerSettings{});
        settings.ai_available = available;
        model_->account().fill(settings);
    };
    // Rows added to a shown page show on the loop's next turn.
    offer(false);
    EXPECT_TRUE(qv::test::waitUntil([&] { return shownButtons() == 0; }, 2000));
    offer(true);
    EXPECT_TRUE(qv::test::waitUntil([&] { return shownButtons() > 0; }, 2000));
    offer(false);
    EXPECT_TRUE(qv::test::waitUntil([&] { return shownButtons() == 0; }, 2000));
}

}  // namespace
}  // namespace qv::app::test
