// The intro's choice pages in a low window: each choice (a look, a plan, a
// switch, a permission's button, the footnote under them) shows whole above
// the dots, or the page says that more lies below, and its cue brings every
// choice into view. Where the page's picture can give up room, the choices
// fit without scrolling.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "app/design/ToggleStyle.h"
#include "app/intro/IntroAutoRow.h"
#include "app/intro/IntroButton.h"
#include "app/intro/IntroDots.h"
#include "app/intro/IntroPager.h"
#include "app/intro/IntroPermissionCard.h"
#include "app/intro/IntroPill.h"
#include "app/intro/IntroPlanRow.h"
#include "app/intro/IntroScroll.h"
#include "app/intro/IntroThemePreview.h"
#include "app/intro/IntroView.h"
#include "app/model/AppModel.h"
#include "app/support/EventLoop.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace intro_fit_test {

std::vector<QWidget*> choicesOn(QWidget* page) {
    std::vector<QWidget*> choices;
    const auto add = [&choices](const auto& found) {
        for (QWidget* widget : found) choices.push_back(widget);
    };
    add(page->findChildren<IntroThemePreview*>());
    add(page->findChildren<IntroAutoRow*>());
    add(page->findChildren<IntroPlanRow*>());
    add(page->findChildren<design::QuorvelToggle*>());
    for (IntroPermissionCard* card : page->findChildren<IntroPermissionCard*>()) choices.push_back(card->button());
    if (auto* note = page->findChild<QLabel*>(QStringLiteral("intro-permissions-footnote"))) choices.push_back(note);
    return choices;
}

class IntroFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<IntroView>(model, [](bool) {});
        view->show();
    }
    void TearDown() override { view.reset(); }

    // Shows the page in the window's size; its scroll area and cue.
    std::pair<QScrollArea*, IntroScrollCue*> open(QSize size, int index) {
        view->resize(size);
        view->goTo(0);
        QCoreApplication::processEvents();
        view->goTo(index);
        QWidget* page = view->pager()->page(index);
        EXPECT_TRUE(qv::test::waitUntil([&] { return page->geometry().x() == 0; }, 5000));
        QCoreApplication::processEvents();
        auto* scroll = page->findChild<QScrollArea*>();
        return {scroll, scroll ? scroll->findChild<IntroScrollCue*>() : nullptr};
    }

    qv::test::TestHome home;
    AppModel model;
    std::unique_ptr<IntroView> view;
};

// The room a choice may take: the view, less the cue while it shows; and a
// choice squeezed below the height its wrapped lines need is cut.
bool wholeInView(QWidget* choice, QScrollArea* scroll, const IntroScrollCue* cue) {
    const QRect at(choice->mapTo(scroll->viewport(), QPoint(0, 0)), choice->size());
    const int foot = scroll->viewport()->height() - (cue->isVisible() ? IntroScrollCue::kCueHeight : 0);
    const int needs = choice->hasHeightForWidth() ? choice->heightForWidth(choice->width()) : 0;
    return at.top() >= 0 && at.bottom() < foot && choice->isVisible() && choice->height() >= needs;
}

TEST_F(IntroFitTest, EveryChoiceShowsOrThePageSaysItScrolls) {
    // A narrow window stacks the plan page's picture over its captions.
    for (const QSize size : {QSize(800, 600), QSize(1000, 700), QSize(420, 760)}) {
        for (const int index : {1, 4, 5, 6}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " page " << index);
            const auto [scroll, cue] = open(size, index);
            ASSERT_NE(scroll, nullptr);
            ASSERT_NE(cue, nullptr) << "the page has a scroll cue";
            const auto choices = choicesOn(view->pager()->page(index));
            ASSERT_FALSE(choices.empty());
            const int dotsTop = view->dots()->mapTo(view.get(), QPoint(0, 0)).y();
            EXPECT_LE(scroll->viewport()->mapTo(view.get(), QPoint(0, scroll->viewport()->height())).y(), dotsTop);

            const bool allShown = std::all_of(choices.begin(), choices.end(),
                                              [&](QWidget* choice) { return wholeInView(choice, scroll, cue); });
            if (!allShown) {
                EXPECT_TRUE(cue->isVisible()) << "a choice is out of view: the page says it scrolls";
            }
            // Following the cue brings each choice whole into view on the way.
            std::vector<bool> seen(choices.size(), false);
            for (int step = 0; step < 10; ++step) {
                for (std::size_t i = 0; i < choices.size(); ++i)
                    if (wholeInView(choices[i], scroll, cue)) seen[i] = true;
                if (!cue->isVisible()) break;
                cue->click();
                QCoreApplication::processEvents();
            }
            EXPECT_FALSE(cue->isVisible()) << "at the end of the page the cue goes";
            for (std::size_t i = 0; i < choices.size(); ++i)
                EXPECT_TRUE(seen[i]) << "choice " << i << " came whole into view";
            scroll->verticalScrollBar()->setValue(0);
        }
    }
}

// The pictures give up their room and the gaps close: at 800 × 600 and
// 1000 × 700 every choice of the looks, the plans, the comfort switches and
// the permissions shows whole without scrolling, no cue says that only the
// page's padding lies below, and Continue sits at the window's foot with
// no empty band kept under it.
TEST_F(IntroFitTest, ThePicturesMakeRoomForTheChoices) {
    // What may lie under Continue: the bar's own padding.
    constexpr int kMostBelowContinue = 24;
    for (const QSize size : {QSize(800, 600), QSize(1000, 700)}) {
        for (const int index : {1, 4, 5, 6}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " page " << index);
            const auto [scroll, cue] = open(size, index);
            ASSERT_NE(cue, nullptr);
            EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
            EXPECT_FALSE(cue->isVisible());
            for (QWidget* choice : choicesOn(view->pager()->page(index)))
                EXPECT_TRUE(wholeInView(choice, scroll, cue)) << choice->objectName().toStdString();
            const QWidget* next = view->continueButton();
            EXPECT_LE(view->height() - next->mapTo(view.get(), QPoint(0, next->height())).y(), kMostBelowContinue);
        }
    }
    // In a tall window the pictures keep their full size.
    open(QSize(1600, 1000), 1);
    for (IntroThemePreview* preview : view->pager()->page(1)->findChildren<IntroThemePreview*>())
        EXPECT_EQ(preview->sceneHeight(), IntroThemePreview::kSceneHeight);
}

}  // namespace intro_fit_test
}  // namespace qv::app::pages
