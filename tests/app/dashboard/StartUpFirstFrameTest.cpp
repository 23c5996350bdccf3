// While the program starts, the dashboard makes only the cards its first
// frame can reach and the model leaves the network for after that frame;
// right after it, every card is there and the start reaches the server with
// the member's session (or learns that the session ended).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <set>

#include "app/dashboard/DashboardPage.h"
#include "app/model/ModelFixture.h"
#include "app/model/ScenePhases.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/startup/FirstFrame.h"
#include "app/support/RecordingDoors.h"

namespace qv::app::test {
namespace start_up_first_frame_test {

// Shows a window and waits until its first frame is out and the work left
// for after it has run.
void paintFirstFrame(QWidget& window) {
    window.show();
    ASSERT_TRUE(qv::test::waitUntil([] { return !startup::startingUp(); }, 5000));
    qv::test::settle(20);
}

std::set<QString> madeCardNames(const QWidget& page) {
    std::set<QString> names;
    for (const QWidget* w : page.findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("qv.dashCard."))) names.insert(w->objectName());
    return names;
}

int madeCards(const QWidget& page) { return int(madeCardNames(page).size()); }

// The cards there when the window paints its first frame.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget& window) : window_(window) {
        window.installEventFilter(this);
        window.show();
    }
    bool painted = false;
    std::set<QString> cards;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && !painted) {
            painted = true;
            cards = madeCardNames(window_);
        }
        return false;
    }

private:
    QWidget& window_;
};

bool reached(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

class StartUpFirstFrame : public ModelFixture {
protected:
    void TearDown() override {
        // The start is process-wide: never leave it open for the next test.
        if (startup::startingUp()) {
            QWidget window;
            window.resize(40, 40);
            paintFirstFrame(window);
        }
        page_.reset();
        ModelFixture::TearDown();
    }

    PageRegistry registry_;
    std::unique_ptr<PageRequests> requests_;
    std::unique_ptr<CarCommandService> commands_;
    std::unique_ptr<PageContext> context_;
    qv::test::RecordingDoors doors_;
    std::unique_ptr<pages::DashboardPage> page_;
};

TEST_F(StartUpFirstFrame, TheDashboardMakesWhatTheFirstFrameReachesAndTheRestRightAfter) {
    signIn();
    refreshAndWait();  // the car's values, as a warm cache gives them
    requests_ = std::make_unique<PageRequests>(registry_);
    commands_ = std::make_unique<CarCommandService>(*model_);
    context_ = std::make_unique<PageContext>(PageContext{*model_, *requests_, *commands_, {}, &doors_});

    // The header comes first: a window it fills reaches no card, a taller
    // one some, never all; and no card the first frame shows is missing.
    struct Case {
        int windowHeight;
        bool reachesACard;
    };
    for (const Case c : {Case{300, false}, Case{700, true}, Case{1100, true}}) {
        SCOPED_TRACE(c.windowHeight);
        startup::markStartingUp();
        QWidget window;
        window.resize(1000, c.windowHeight);
        auto* page = new pages::DashboardPage(*context_, &window);
        page->resize(window.size());
        const int shown = int(page->shownCardIds().size());
        ASSERT_GE(shown, 3);
        FirstPaintWatch watch(window);
        ASSERT_TRUE(qv::test::waitUntil([&] { return watch.painted; }, 5000));
        const std::set<QString> madeFirst = watch.cards;
        if (c.reachesACard)
            EXPECT_GE(madeFirst.size(), 1u);
        else
            EXPECT_TRUE(madeFirst.empty());
        EXPECT_LT(int(madeFirst.size()), shown);

        ASSERT_TRUE(qv::test::waitUntil([] { return !startup::startingUp(); }, 5000));
        qv::test::settle(20);  // shown, the page also loads its recent drives and charges: more cards
        EXPECT_GE(int(page->shownCardIds().size()), shown);
        EXPECT_EQ(madeCards(*page), int(page->shownCardIds().size()));
        // The cards made after the frame are placed once their layouts run.
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QString& name : madeCardNames(*page)) {
            if (page->findChild<QWidget*>(name)->mapTo(&window, QPoint(0, 0)).y() >= c.windowHeight) continue;
            EXPECT_TRUE(madeFirst.contains(name)) << qPrintable(name) << " is in view";
        }
    }

    // Once started, a page made later makes every card at once.
    pages::DashboardPage later(*context_);
    later.resize(1000, 300);
    EXPECT_EQ(madeCards(later), int(later.shownCardIds().size()));
}

TEST_F(StartUpFirstFrame, TheStartReachesTheServerWithTheSessionOnlyAfterTheFirstFrame) {
    struct Case {
        const char* name;
        bool sessionEnded;  // the server no longer knows the kept session
    };
    for (const Case c : {Case{"signed in", false}, Case{"session ended", true}}) {
        SCOPED_TRACE(c.name);
        signIn();
        model_ = std::make_unique<AppModel>();
        model_->timing().streamDelay = [](bool, int) { return 0.01; };
        if (c.sessionEnded) answer("/api/app/summary", R"({"error":"unauthorized"})", 401);
        server_.clearRequests();

        startup::markStartingUp();
        ScenePhases phases(model_.get());
        phases.start(ScenePhase::active);
        EXPECT_TRUE(model_->authed());  // the cached dashboard, not the sign-in
        qv::test::settle(100);
        EXPECT_TRUE(paths().empty()) << "the network was reached before the first frame";

        QWidget window;
        window.resize(40, 40);
        paintFirstFrame(window);
        ASSERT_TRUE(qv::test::waitUntil([&] { return reached(paths(), "GET /api/app/summary"); }, 5000));
        if (c.sessionEnded) {
            EXPECT_TRUE(qv::test::waitUntil([&] { return !model_->authed(); }, 5000));
            EXPECT_FALSE(Store::isSignedIn());
        } else {
            EXPECT_TRUE(qv::test::waitUntil([&] { return model_->summary().has_value(); }, 5000));
            EXPECT_TRUE(model_->authed());
        }
        phases.setPhase(ScenePhase::background);
        server_.clearFaults();
    }
}

}  // namespace start_up_first_frame_test
}  // namespace qv::app::test
