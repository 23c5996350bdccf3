// The access log page against the local server: the first load a pause after
// the page came on screen, the summary's busiest addresses filtering the
// page, paging by cursor, and a failure shown over the rows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "app/access/AccessLogPage.h"
#include "app/design/FlagGlyphs.h"
#include "app/design/TextStyles.h"
#include "app/kit/PushButton.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "support/SteppedClock.h"

namespace qv::app::test {
namespace access_log_page_test {

using pages::AccessLogPage;

class AccessLogPageTest : public PageFixture {
protected:
    std::unique_ptr<AccessLogPage> shownPage() {
        auto page = std::make_unique<AccessLogPage>(*context_);
        page->log().setClock(clock_);
        page->load();
        clock_.advance(0.3);
        EXPECT_TRUE(qv::test::waitUntil([&] { return page->shownRows() > 0 && !page->log().loading(); }, 5000));
        return page;
    }
    qv::test::SteppedClock clock_;
};

TEST_F(AccessLogPageTest, LoadsAPauseAfterComingOnScreenAndPagesByCursor) {
    auto page = shownPage();
    ASSERT_EQ(queries("/api/admin/access-log").size(), 1u);
    EXPECT_EQ(page->shownRows(), 100);
    EXPECT_EQ(page->rowsHeader(), QStringLiteral("100 shown"));
    EXPECT_EQ(page->topAddresses().size(), 8);
    ASSERT_TRUE(page->moreShown());

    page->moreButton()->click();
    EXPECT_TRUE(page->moreButton()->busy());
    ASSERT_TRUE(qv::test::waitUntil([&] { return page->shownRows() == 200 && !page->log().loadingMore(); }, 5000));
    const auto sent = queries("/api/admin/access-log");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].find("before=" + std::to_string(page->log().rows()[99].id)), std::string::npos) << sent[1];
}

// Where no font draws a country's flag its two letters would show as empty
// boxes: the address goes without it.
TEST_F(AccessLogPageTest, TheBusiestAddressesAreClickedAndShowAFlagOnlyWhereTheFontsDrawIt) {
    auto page = shownPage();
    const auto rows = page->findChildren<QAbstractButton*>(QStringLiteral("qv.accessLog.topIp"));
    ASSERT_FALSE(rows.isEmpty());
    QStringList labels;
    for (const auto* label : page->findChildren<design::SectionLabel*>()) labels << label->sourceText();
    EXPECT_TRUE(labels.contains(QStringLiteral("Top IPs \u00b7 click one to filter"))) << "a desktop is clicked";
    for (const auto* row : rows) {
        const auto* label = row->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        const QString text = label->text();
        const QString address = row->accessibleName();
        ASSERT_TRUE(text.endsWith(address)) << text.toStdString();
        const QString flag = text.left(text.size() - address.size()).trimmed();
        if (flag.isEmpty() || flag == QStringLiteral("\u2014")) continue;
        EXPECT_TRUE(design::drawsAsOneGlyph(flag)) << "a flag the fonts lack: " << text.toStdString();
    }
}

TEST_F(AccessLogPageTest, AnAddressFiltersAndClearBringsEveryAddressBack) {
    auto page = shownPage();
    const QString busiest = page->topAddresses().front();
    page->filterByAddress(busiest);
    clock_.advance(0.1);
    page->filterByAddress({});  // cleared within the pause: only one load runs
    page->filterByAddress(busiest);
    clock_.advance(0.3);
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return queries("/api/admin/access-log").size() == 2 && !page->log().loading(); }, 5000));
    const auto last = queries("/api/admin/access-log").back();
    EXPECT_NE(last.find("ip=" + busiest.toStdString()), std::string::npos) << last;
    for (const auto& row : page->log().rows()) EXPECT_EQ(QString::fromStdString(row.ip), busiest);
}

TEST_F(AccessLogPageTest, AFailureShowsOverTheRows) {
    auto page = shownPage();
    server_.fault(Json{{"path", "/api/admin/access-log"}, {"mode", "status"}, {"status", 503}, {"count", 1}});
    bool done = false;
    page->load([&] { done = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    EXPECT_EQ(page->statusLineText(), QStringLiteral("Injected failure (HTTP 503)."));
    EXPECT_EQ(page->shownRows(), 100);
}

// A narrower filter whose newest row is still the first one: every row is
// drawn again from the new page, none of the old page stays.
TEST_F(AccessLogPageTest, EveryNewFirstPageDrawsItsOwnRows) {
    AccessLogPage page(*context_);
    const auto row = [](std::int64_t id, const char* path) {
        AccessLogRow made;
        made.id = id;
        made.ts = 1797389940000;
        made.ip = "203.0.113.7";
        made.method = "GET";
        made.path = path;
        made.status = 200;
        return made;
    };
    struct Step {
        const char* what;
        std::vector<AccessLogRow> rows;
        QStringList shown;
    };
    const std::vector<Step> steps = {
        {"every row",
         {row(9, "/api/a"), row(8, "/api/b"), row(7, "/api/c")},
         {"GET /api/a", "GET /api/b", "GET /api/c"}},
        {"narrower, same newest row",
         {row(9, "/api/a"), row(5, "/api/e"), row(4, "/api/f")},
         {"GET /api/a", "GET /api/e", "GET /api/f"}},
        {"same newest row, more of them",
         {row(9, "/api/a"), row(3, "/api/g"), row(2, "/api/h"), row(1, "/api/i")},
         {"GET /api/a", "GET /api/g", "GET /api/h", "GET /api/i"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        qv::AccessLogPage answer;
        answer.rows = step.rows;
        page.log().present(answer);
        EXPECT_EQ(page.shownRequests(), step.shown);
        EXPECT_EQ(page.rowsHeader(), QString::number(step.shown.size()) + QStringLiteral(" shown"));
    }
}

}  // namespace access_log_page_test
}  // namespace qv::app::test
