#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/design/MotionModifiers.h"
#include "app/design/Reveal.h"
#include "app/design/SystemPrefs.h"
#include "app/support/EventLoop.h"

namespace qv::design {
namespace {

// Counts the paint events a widget receives.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A window's backdrop, a page host above it and an opaque patch in the page:
// the shape of the application's page stack around a map's pulsing ring.
struct PageOverBackdrop {
    QWidget window;
    QWidget* backdrop = new QWidget(&window);
    QWidget* host = new QWidget(&window);
    QWidget* patch = new QWidget(host);
    PaintCount backdropPaints, patchPaints;

    PageOverBackdrop() {
        window.resize(400, 300);
        backdrop->setGeometry(window.rect());
        host->setGeometry(window.rect());
        patch->setGeometry(150, 100, 60, 60);
        patch->setAttribute(Qt::WA_OpaquePaintEvent);
        backdrop->installEventFilter(&backdropPaints);
        patch->installEventFilter(&patchPaints);
    }
    // Repaints the patch a few times; true when the backdrop was never painted.
    bool patchRepaintsSpareTheBackdrop() {
        backdropPaints.paints = 0;
        for (int frame = 0; frame < 3; ++frame) {
            const int before = patchPaints.paints;
            patch->update();
            if (!qv::test::waitUntil([&] { return patchPaints.paints > before; }, 10000)) return false;
        }
        return backdropPaints.paints == 0;
    }
};

class WornEffectTest : public ::testing::Test {
protected:
    void SetUp() override { SystemPrefs::instance().setReduceMotionForTesting(false); }
    void TearDown() override { SystemPrefs::instance().setReduceMotionForTesting(std::nullopt); }
};

TEST_F(WornEffectTest, AnIdlePageSwitchLeavesNoEffectThatRepaintsTheBackdropUnderAPatch) {
    PageOverBackdrop scene;
    QVSwitchEffect dip(scene.host);
    scene.window.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return scene.patchPaints.paints > 0; }, 10000));
    EXPECT_EQ(scene.host->graphicsEffect(), nullptr) << "the first page is no switch";
    EXPECT_TRUE(scene.patchRepaintsSpareTheBackdrop());

    dip.setPage("dash", std::nullopt);
    dip.setPage("map", std::nullopt);
    ASSERT_TRUE(qv::test::waitUntil([&] { return scene.host->graphicsEffect() == nullptr; }, 10000))
        << "the dip is over";
    EXPECT_EQ(dip.opacity(), 1.0);
    EXPECT_TRUE(scene.patchRepaintsSpareTheBackdrop());
}

TEST_F(WornEffectTest, ARevealWearsItsFadeOnlyWhileItIsPartlyOpen) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* text = new QLabel(QStringLiteral("Comes and goes"));
    auto* reveal = new Reveal(text, Reveal::Entry::Fade);
    column->addWidget(reveal);
    window.resize(200, 200);
    window.show();
    EXPECT_EQ(text->graphicsEffect(), nullptr) << "open from the start";

    reveal->setShown(false, motion::Curve::easeOut(0.3));
    ASSERT_EQ(reveal->animation().state(), QAbstractAnimation::Running);
    reveal->animation().setCurrentTime(150);
    EXPECT_NE(text->graphicsEffect(), nullptr) << "half closed, it fades";
    reveal->setShownAtOnce(true);
    EXPECT_EQ(text->graphicsEffect(), nullptr) << "open again, it draws as itself";
}

}  // namespace
}  // namespace qv::design
