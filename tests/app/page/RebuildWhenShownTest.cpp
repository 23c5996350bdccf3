// A page's rebuild while nobody sees the page: a change only marks it out of
// date, and showing it again rebuilds it once; a page never shown yet
// rebuilds at once.

#include <gtest/gtest.h>

#include <QWidget>

#include "app/model/AppModel.h"
#include "app/page/RebuildWhenShown.h"
#include "core/model/Account.h"
#include "core/model/Driving.h"
#include "support/TestHome.h"

namespace qv::app {
namespace rebuild_when_shown_test {

// A page inside a window, whose rebuild is counted by the helper itself.
struct CountedPage {
    CountedPage() {
        page = new QWidget(&window);
        rebuilds = new RebuildWhenShown(page, [this] { rebuilds->rebuilt(); });
    }
    QWidget window;
    QWidget* page = nullptr;
    RebuildWhenShown* rebuilds = nullptr;
};

TEST(RebuildWhenShownTest, AHiddenPageRebuildsOnceWhenShownAgain) {
    CountedPage shown;
    shown.window.show();
    shown.rebuilds->request();
    EXPECT_EQ(shown.rebuilds->count(), 1) << "a page in sight rebuilds at once";

    shown.page->hide();
    for (int i = 0; i < 3; ++i) shown.rebuilds->request();
    EXPECT_EQ(shown.rebuilds->count(), 1);
    EXPECT_TRUE(shown.rebuilds->outOfDate());

    shown.page->show();
    EXPECT_EQ(shown.rebuilds->count(), 2) << "three changes while hidden: one rebuild";
    EXPECT_FALSE(shown.rebuilds->outOfDate());
    shown.page->hide();
    shown.page->show();
    EXPECT_EQ(shown.rebuilds->count(), 2) << "nothing changed while hidden: nothing to rebuild";
}

// The window hidden (or a full-window page over the content) hides the page
// without hiding it itself.
TEST(RebuildWhenShownTest, APageOutOfSightWithWhatHoldsItWaitsToo) {
    CountedPage held;
    held.window.show();
    held.window.hide();
    held.rebuilds->request();
    EXPECT_EQ(held.rebuilds->count(), 0);
    held.window.show();
    EXPECT_EQ(held.rebuilds->count(), 1);
}

// A driving answer changes the drive, the car list and the latest signals
// at once: a page that follows all three rebuilds once for it, and a change
// told alone still rebuilds at once.
TEST(RebuildWhenShownTest, OneChangeToldBySeveralSignalsRebuildsOnce) {
    qv::test::TestHome home;
    AppModel model;
    model.setClock([] { return 1'800'000'000.0; });
    model.setSummary(decode<Summary>(R"({"vehicles":[{"vin":"A","name":"Nova","state":"online"}]})"));
    CountedPage followed;
    followed.window.show();
    followed.rebuilds->followChanges(model);
    for (auto signal : {&AppModel::summaryChanged, &AppModel::drivingChanged, &AppModel::latestChanged})
        QObject::connect(&model, signal, followed.rebuilds, &RebuildWhenShown::request);

    const auto answer = [](const char* speed) {
        return decode<DrivingInfo>(std::string(R"({"driving":true,"gear":"D","lastReadAt":1799999998000,"speed":)") +
                                   speed + "}");
    };
    model.applyCarState(answer("31"), "A");
    EXPECT_EQ(followed.rebuilds->count(), 1) << "the drive and the car list, one rebuild";
    model.setDriving(answer("32"));
    EXPECT_EQ(followed.rebuilds->count(), 2) << "told alone: at once";
}

TEST(RebuildWhenShownTest, APageNeverShownRebuildsAtOnce) {
    CountedPage unseen;
    unseen.rebuilds->request();
    EXPECT_EQ(unseen.rebuilds->count(), 1) << "a page rendered without a window shows what it holds";
    EXPECT_FALSE(unseen.rebuilds->outOfDate());
}

// A load ending while the page is hidden rebuilds it by itself: showing it
// then has nothing left to do.
TEST(RebuildWhenShownTest, ARebuildOfThePagesOwnLeavesItUpToDate) {
    CountedPage page;
    page.window.show();
    page.page->hide();
    page.rebuilds->request();
    page.rebuilds->rebuilt();
    EXPECT_FALSE(page.rebuilds->outOfDate());
    page.page->show();
    EXPECT_EQ(page.rebuilds->count(), 1);
}

}  // namespace rebuild_when_shown_test
}  // namespace qv::app
