// The settings page against the local server: its loading, failure and
// loaded states; anchors that scroll to a section and flash it or push the
// rules at one rule; the search on the page; and every link into the
// settings from elsewhere landing on a section of this page.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/design/PageFrame.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/KitTestEvents.h"
#include "app/kit/PushButton.h"
#include "app/kit/SearchField.h"
#include "app/page/PageIds.h"
#include "app/page/SettingsSections.h"
#include "app/settings/SettingsOverview.h"
#include "app/settings/SettingsPage.h"
#include "app/settings/SettingsResultsCard.h"
#include "app/settings/SettingsSectionBox.h"
#include "app/settings/SettingsState.h"
#include "app/settings/TransferCard.h"
#include "app/shell/PageList.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "support/SteppedClock.h"

namespace qv::app::test {
namespace {

using pages::SettingsPage;
using pages::settings::SettingsState;

class SettingsPageTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        pages::registerSettingsPage(registry_);
        registry_.add({.id = pageid::notifications,
                       .title = "Desktop notifications",
                       .accepts = {PageRequestKind::settingsAnchor},
                       .parentPage = pageid::alerts});
        context_->pages = &registry_;
    }
    void TearDown() override {
        page_.reset();
        PageFixture::TearDown();
    }

    // The page shown at a desktop size and loaded.
    SettingsPage& shownPage() {
        page_ = std::make_unique<SettingsPage>(*context_, nullptr, &clock_);
        page_->resize(1000, 700);
        page_->show();
        EXPECT_TRUE(qv::test::waitUntil([&] { return page_->state().phase() == SettingsState::Phase::loaded; }, 5000));
        return *page_;
    }
    int scrolled() const { return page_->scrollArea()->verticalScrollBar()->value(); }
    bool anchorStanding() const {
        return requests_.standing(pageid::settings, PageRequestKind::settingsAnchor).has_value();
    }

    qv::test::SteppedClock clock_;
    std::unique_ptr<SettingsPage> page_;
};

TEST_F(SettingsPageTest, LoadsWithoutSendingAndShowsItsSections) {
    SettingsPage& page = shownPage();
    EXPECT_EQ(page.stateSlot()->state(), design::PageStateSlot::State::content);
    EXPECT_TRUE(requestsTo("/api/app/settings").size() >= 1);
    for (const auto& entry : server_.requests()) EXPECT_NE(entry["method"], "POST") << entry["path"];
    const auto shown = page.shownSections();
    EXPECT_EQ(shown.front(), "settingsOverview");
    EXPECT_EQ(shown.back(), "webapp");
    EXPECT_FALSE(page.overview()->showsResults());
}

TEST_F(SettingsPageTest, ThePeopleHeadingCountsTheAccountsListed) {
    SettingsPage& page = shownPage();
    auto* people = page.section(anchor::people);
    ASSERT_NE(people, nullptr);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page.state().users().empty(); }, 5000));
    EXPECT_EQ(people->title(),
              QString::fromUtf8("People (admin) \u00b7 ") + QString::number(page.state().users().size()));
    EXPECT_TRUE(people->footer().endsWith(QStringLiteral("needs at least 8 characters.")));
}

TEST_F(SettingsPageTest, AFailedFirstLoadOffersRetryAndRetryLoads) {
    server_.fault(Json{{"path", "/api/app/settings"}, {"method", "GET"}, {"mode", "status"}, {"status", 503}});
    page_ = std::make_unique<SettingsPage>(*context_, nullptr, &clock_);
    page_->show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page_->state().phase() == SettingsState::Phase::failed; }, 5000));
    EXPECT_EQ(page_->stateSlot()->state(), design::PageStateSlot::State::failed);
    ASSERT_NE(page_->stateSlot()->retryButton(), nullptr);
    server_.clearFaults();
    page_->stateSlot()->retryButton()->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page_->state().phase() == SettingsState::Phase::loaded; }, 5000));
    EXPECT_EQ(page_->stateSlot()->state(), design::PageStateSlot::State::content);
}

TEST_F(SettingsPageTest, AnAnchorBringsEveryCategoryBackThenScrollsToItsSectionAndFlashesIt) {
    SettingsPage& page = shownPage();
    struct Case {
        const char* anchor;
        const char* flashed;  // the section that takes it; empty: none
        const char* target;   // what comes to the top: that section, or a block inside it
    };
    const Case cases[] = {
        {"display", "display", "display"},
        {"vehicles", "vehicles", "vehicles"},
        {"pushdevices", "delivery", "pushdevices"},                // its own block, inside the delivery section
        {"desktopwidgets", "siri", "qv.settings.desktopWidgets"},  // the card below the links and shortcuts
        {"appicon", "", ""},                                       // no such section here: nothing scrolls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        page.chooseCategory("notifications");
        page.scrollArea()->verticalScrollBar()->setValue(0);
        requests_.send(pageid::settings, PageRequest::settingsAnchor(c.anchor));
        page.accept(PageRequest::settingsAnchor(c.anchor));
        EXPECT_EQ(page.category(), "all");
        clock_.advance(0.3);
        EXPECT_EQ(scrolled(), 0) << "the list settles first";
        EXPECT_TRUE(anchorStanding());
        clock_.advance(0.05);
        EXPECT_FALSE(anchorStanding()) << "an anchor is followed once";
        if (*c.flashed) {
            auto* box = page.section(c.flashed);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isFlashing());
            QWidget* target = box;
            if (std::string(c.target) != c.flashed)
                target = page.scrollArea()->widget()->findChild<QWidget*>(QString::fromLatin1(c.target));
            ASSERT_NE(target, nullptr);
            const int top = target->mapTo(page.scrollArea()->widget(), QPoint(0, 0)).y();
            if (target != box) {
                EXPECT_GT(top, box->mapTo(page.scrollArea()->widget(), QPoint(0, 0)).y());
            }
            EXPECT_EQ(scrolled(), std::min(top, page.scrollArea()->verticalScrollBar()->maximum()));
            EXPECT_GT(scrolled(), 0);
        } else {
            EXPECT_EQ(scrolled(), 0);
        }
    }
}

// A past import's Remove asks its question over the page where the member
// is, and the answer leaves it there: the clicked button keeps its focus,
// which would otherwise pass to another control and scroll the page to it.
TEST_F(SettingsPageTest, RemovesQuestionLeavesThePageWhereItWas) {
    SettingsPage& page = shownPage();
    page.activateWindow();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page.isActiveWindow(); }, 5000));
    auto* card = page.scrollArea()->widget()->findChild<pages::TransferCard*>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(qv::test::waitUntil([&] { return card->importRowCount() == 2; }, 5000));
    const auto firstRemove = [&]() -> design::QVBtn* {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* button : card->findChildren<design::QVBtn*>())
            if (button->text() == "Remove" && button->isVisible()) return button;
        return nullptr;
    };
    ASSERT_TRUE(qv::test::waitUntil([&] { return firstRemove() != nullptr; }, 5000));
    const struct {
        const char* answer;
        int button;
    } answers[] = {{"Cancel", 1}, {"Remove", 0}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.answer);
        design::QVBtn* remove = firstRemove();
        ASSERT_NE(remove, nullptr);
        const int top = remove->mapTo(page.scrollArea()->widget(), QPoint(0, 0)).y();
        page.scrollArea()->verticalScrollBar()->setValue(top - page.scrollArea()->viewport()->height() / 2);
        const int before = scrolled();
        ASSERT_GT(before, 0);
        // A real press gives the button the focus first (a sent one does not).
        remove->setFocus(Qt::MouseFocusReason);
        design::test::click(remove, QRectF(remove->rect()).center());
        ASSERT_NE(card->confirmation(), nullptr);
        qv::test::settle(50);
        EXPECT_EQ(scrolled(), before) << "the question opened";
        const int rows = card->importRowCount();
        card->confirmation()->choose(answer.button);
        const int left = answer.button == 0 ? rows - 1 : rows;
        ASSERT_TRUE(qv::test::waitUntil(
            [&] {
                return !card->center().removing() && !card->center().removeBusy() && card->importRowCount() == left;
            },
            5000));
        qv::test::settle(50);
        EXPECT_EQ(scrolled(), before) << "the question answered";
        // The focus is back in the list, where the member left it.
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(answer.button == 0 || (focus && card->isAncestorOf(focus)))
            << (focus ? focus->metaObject()->className() : "no focus");
    }
}

TEST_F(SettingsPageTest, AnAnchorThatComesDueWhileThePageLoadsScrollsOnceItLoaded) {
    server_.fault(Json{{"path", "/api/app/settings"}, {"method", "GET"}, {"mode", "stall"}, {"ms", 700}, {"count", 1}});
    page_ = std::make_unique<SettingsPage>(*context_, nullptr, &clock_);
    page_->resize(1000, 700);
    page_->accept(PageRequest::settingsAnchor("rates"));
    page_->show();
    clock_.advance(0.35);
    EXPECT_EQ(page_->state().phase(), SettingsState::Phase::loading);
    auto* rates = page_->section("rates");
    ASSERT_TRUE(qv::test::waitUntil([&] { return rates->isFlashing(); }, 5000));
    // The cards above may still fill in after the scroll: the section is in view.
    const int top = rates->mapTo(page_->scrollArea()->widget(), QPoint(0, 0)).y();
    EXPECT_GT(scrolled(), 0);
    EXPECT_LE(scrolled(), top);
    EXPECT_LT(top, scrolled() + page_->scrollArea()->viewport()->height());
}

TEST_F(SettingsPageTest, RefreshLoadsAgainAndSaysWhenItsDone) {
    SettingsPage& page = shownPage();
    server_.clearRequests();
    bool done = false;
    registry_.find(pageid::settings)->refresh(&page, [&] { done = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    EXPECT_EQ(requestsTo("/api/app/settings").size(), 1u);
}

TEST_F(SettingsPageTest, ARuleAnchorPushesTheRulesAtThatRule) {
    SettingsPage& page = shownPage();
    page.chooseCategory("cars");
    requests_.send(pageid::settings, PageRequest::settingsAnchor("rule:lowBattery"));
    page.accept(PageRequest::settingsAnchor("rule:lowBattery"));
    EXPECT_EQ(page.category(), "all");
    EXPECT_EQ(doors_.log, std::vector<QString>{"push settings notifications"});
    const auto handed = requests_.standing(pageid::notifications, PageRequestKind::settingsAnchor);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->text, "rule:lowBattery");
    EXPECT_FALSE(anchorStanding()) << "going back does not push the rules again";
}

TEST_F(SettingsPageTest, SearchingHidesTheSectionsAndAHitOpensItsSection) {
    SettingsPage& page = shownPage();
    page.chooseCategory("cars");
    page.setQuery("units");
    EXPECT_EQ(page.shownSections(), std::vector<QString>{"settingsOverview"});
    ASSERT_TRUE(page.overview()->showsResults());
    const auto rows = page.overview()->results()->rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()->objectName(), "settings-hit-units");
    EXPECT_EQ(rows.front()->accessibleName(), "Units, Appearance");
    rows.front()->click();
    EXPECT_EQ(doors_.log, std::vector<QString>{"settings display"});
    EXPECT_FALSE(page.overview()->showsResults());
    EXPECT_TRUE(page.overview()->searchField()->text().isEmpty());

    page.setQuery("zzzz no such thing");
    EXPECT_EQ(page.overview()->results()->emptyText(),
              QString::fromUtf8("No setting matches \u201czzzz no such thing\u201d."));
    page.openFirstHit();
    EXPECT_EQ(doors_.log.size(), 1u) << "Return without hits does nothing";
}

// A hit brings every section back and scrolls to its own; cards above it
// that fill in afterwards (a list, a report's section) keep it at the top,
// until the member scrolls on from there.
TEST_F(SettingsPageTest, AHitsSectionStaysAtTheTopWhileTheSectionsAboveSettle) {
    SettingsPage& page = shownPage();
    struct Case {
        const char* query;
        const char* section;
        const char* above;  // a section above it that grows afterwards
    };
    const Case cases[] = {
        {"smtp", "email", "delivery"},
        {"tunnel", "tools", "rates"},
        {"electricity", "rates", "account"},
    };
    QWidget* content = page.scrollArea()->widget();
    QScrollBar* bar = page.scrollArea()->verticalScrollBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        page.setQuery(QString::fromLatin1(c.query));
        const auto rows = page.overview()->results()->rows();
        ASSERT_FALSE(rows.empty());
        rows.front()->click();
        // What the window's door hands the page.
        page.accept(PageRequest::settingsAnchor(c.section));
        clock_.advance(0.35);
        auto* box = page.section(c.section);
        ASSERT_NE(box, nullptr);
        const auto top = [&] { return box->mapTo(content, QPoint(0, 0)).y(); };
        const auto atTop = [&] { return top() > 0 && bar->value() == std::min(top(), bar->maximum()); };
        ASSERT_TRUE(qv::test::waitUntil(atTop));

        auto* above = page.section(c.above);
        ASSERT_NE(above, nullptr);
        const int before = top();
        above->setMinimumHeight(above->height() + 300);
        EXPECT_TRUE(qv::test::waitUntil([&] { return top() > before && atTop(); }))
            << "scrolled to " << bar->value() << ", the section starts at " << top();

        // The member's own scroll: the page no longer pulls back.
        QWheelEvent wheel(QPointF(10, 10), page.scrollArea()->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.scrollArea()->viewport(), &wheel);
        const int scrolledTo = bar->value();
        EXPECT_LT(scrolledTo, top());
        const int grown = top();
        above->setMinimumHeight(above->height() + 300);
        ASSERT_TRUE(qv::test::waitUntil([&] { return top() > grown; }));
        qv::test::settle(50);
        EXPECT_EQ(bar->value(), scrolledTo);
        above->setMinimumHeight(0);
    }
}

// A row's label finds its section, though no catalogue entry names it.
TEST_F(SettingsPageTest, ARowLabelOnThePageIsFoundAndOpensItsSection) {
    SettingsPage& page = shownPage();
    page.setQuery(QStringLiteral("questions per"));
    const auto rows = page.overview()->results()->rows();
    // The assistant's usage table, further down its card, names its questions too.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.front()->accessibleName(), "Questions per account / day, Administration");
    EXPECT_EQ(rows.back()->accessibleName(), "Per user \u00b7 questions submitted, Administration");
    rows.front()->click();
    EXPECT_EQ(doors_.log, std::vector<QString>{"settings ai"});
}

// Every label a row shows is found, whatever draws it: a button, a switch
// with its own label, a form row in a section shown once its report came.
TEST_F(SettingsPageTest, EveryRowLabelShownIsFound) {
    SettingsPage& page = shownPage();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page.section("spend")->isVisible(); }, 5000))
        << "the usage report's rates";
    struct Case {
        const char* query;
        const char* hit;
        const char* opens;
    };
    const Case cases[] = {
        {"web app", "Open the web app, Help", "settings webapp"},
        {"implicit", "Implicit TLS, Administration", "settings email"},
        {"data calls", "USD / 1,000 data calls, Administration", "settings spend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        doors_.log.clear();
        page.setQuery(QString::fromUtf8(c.query));
        QStringList found;
        QAbstractButton* hit = nullptr;
        for (auto* row : page.overview()->results()->rows()) {
            found << row->accessibleName();
            if (row->accessibleName() == QString::fromUtf8(c.hit)) hit = row;
        }
        EXPECT_TRUE(hit) << found.join(QStringLiteral(" | ")).toStdString();
        if (!hit) continue;
        hit->click();
        EXPECT_EQ(doors_.log, std::vector<QString>{QString::fromUtf8(c.opens)});
    }
}

TEST_F(SettingsPageTest, ACategoryTileNarrowsThePage) {
    SettingsPage& page = shownPage();
    auto tiles = page.overview()->tiles();
    ASSERT_GE(tiles.size(), 5u);
    auto* display = page.findChild<QAbstractButton*>("settings-category-display");
    ASSERT_NE(display, nullptr);
    display->click();
    EXPECT_EQ(page.category(), "display");
    EXPECT_TRUE(display->isChecked());
    display->click();  // a chosen tile stays chosen
    EXPECT_TRUE(display->isChecked());
    EXPECT_FALSE(page.findChild<QAbstractButton*>("settings-category-all")->isChecked());
    EXPECT_EQ(page.shownSections(),
              (std::vector<QString>{"settingsOverview", "display", "reportbug", "intro", "webapp"}));
}

// Other pages, the palette and links open a section through the window's
// door; each such anchor must be one this page shows.
TEST_F(SettingsPageTest, EveryLinkIntoTheSettingsLandsOnASectionOfThisPage) {
    SettingsPage& page = shownPage();
    for (const SettingsSection* section : shell::settingsSections().listed(true)) {
        SCOPED_TRACE(section->anchor.toStdString());
        EXPECT_EQ(section->page, pageid::settings);
        EXPECT_NE(page.section(pages::settingsAnchorSection(section->anchor)), nullptr);
    }
}

}  // namespace
}  // namespace qv::app::test
