// The share sheet's status note floats over the foot of its form: the form
// keeps room below its end for it, so that the last controls and words can
// always be seen clear of the note, in a window of any size.

#include <gtest/gtest.h>

#include <QLayout>
#include <QScrollBar>

#include "app/design/QuietScrollArea.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/kit/KitTestEvents.h"
#include "app/kit/PushButton.h"
#include "app/kit/SheetLayer.h"
#include "app/services/ShareSheetModel.h"
#include "app/shared/ShareSheet.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"

namespace qv::app::test {
namespace share_sheet_note_test {

constexpr const char* kNova = "5YJ3E7EB2NF000001";

class ShareSheetNoteTest : public PageFixture {};

// `widget`'s rectangle in the sheet, cut to what the form's viewport shows.
QRect shownIn(const ShareSheet& sheet, const design::QuietScrollArea& area, const QWidget& widget) {
    const QRect inViewport(widget.mapTo(area.viewport(), QPoint(0, 0)), widget.size());
    const QRect shown = inViewport & area.viewport()->rect();
    return shown.isEmpty() ? QRect() : shown.translated(area.viewport()->mapTo(&sheet, QPoint(0, 0)));
}

TEST_F(ShareSheetNoteTest, ANewLinksNoteLeavesTheFormsEndInSight) {
    for (const QSize size : {QSize(1600, 1000), QSize(1000, 700), QSize(800, 600)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QWidget window;
        window.resize(size);
        window.show();
        ShareSheet* sheet = ShareSheet::open(&window, *model_, kNova);
        ASSERT_TRUE(qv::test::waitUntil([&] { return sheet->sharing().info().has_value(); }, 5000));
        const int linksBefore = sheet->linkLines().size();
        auto* area = sheet->findChild<design::QuietScrollArea*>();
        ASSERT_TRUE(area);
        // The sheet has taken the height its loaded form asks, cut to the
        // window, and the form the height its rows ask, as a member sees it.
        const auto fitted = [&] {
            const int room = window.height() - 2 * design::SheetLayer::kMargin;
            const QWidget* form = area->widget();
            const int formHeight = std::max(area->viewport()->height(), form->heightForWidth(form->width()));
            return sheet->height() == std::min(room, sheet->heightForWidth(sheet->width())) &&
                   form->height() == formHeight && !area->keepingPosition();
        };
        ASSERT_TRUE(qv::test::waitUntil(fitted, 5000));
        // The member scrolls down to the link form and creates a link.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        auto* create = sheet->findChild<design::QVBtn*>(QStringLiteral("qv.shareSheet.create"));
        ASSERT_TRUE(create);
        create->click();
        ASSERT_TRUE(qv::test::waitUntil(
            [&] {
                return sheet->linkLines().size() == linksBefore + 1 &&
                       sheet->noteText() == QStringLiteral("\u2713 Link created and copied");
            },
            5000));
        ASSERT_TRUE(qv::test::waitUntil(fitted, 5000));
        auto* note = sheet->findChild<QWidget*>(QStringLiteral("qv.shareSheet.note"))->parentWidget();
        const QRect noteRect(note->mapTo(sheet, QPoint(0, 0)), note->size());
        create = sheet->findChild<design::QVBtn*>(QStringLiteral("qv.shareSheet.create"));
        EXPECT_FALSE(shownIn(*sheet, *area, *create).intersects(noteRect)) << "the note covers Create link";
        // At the form's end, its last words lie above the note.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        const auto* last = sheet->sectionFooter(3);
        ASSERT_TRUE(last && last->isVisible());
        EXPECT_FALSE(shownIn(*sheet, *area, *last).intersects(noteRect)) << "the note covers the form's end";
        sheet->closeSheet();
        qv::test::settle(20);
    }
}

// The member sees Create link at the foot of the form, as the sheet opens or
// scrolled only as far as it takes to see it, and clicks it: the note that
// comes leaves the button and the Claimable row above it in sight.
TEST_F(ShareSheetNoteTest, TheNoteLeavesCreateLinkAndClaimableInSightWhereTheMemberClicked) {
    for (const QSize size : {QSize(1000, 700), QSize(800, 600), QSize(1600, 1000)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QWidget window;
        window.resize(size);
        window.show();
        ShareSheet* sheet = ShareSheet::open(&window, *model_, kNova);
        ASSERT_TRUE(qv::test::waitUntil([&] { return sheet->sharing().info().has_value(); }, 5000));
        auto* area = sheet->findChild<design::QuietScrollArea*>();
        ASSERT_TRUE(area);
        const auto fitted = [&] {
            const int room = window.height() - 2 * design::SheetLayer::kMargin;
            return sheet->height() == std::min(room, sheet->heightForWidth(sheet->width())) && !area->keepingPosition();
        };
        ASSERT_TRUE(qv::test::waitUntil(fitted, 5000));
        const auto createButton = [&] {
            return sheet->findChild<design::QVBtn*>(QStringLiteral("qv.shareSheet.create"));
        };
        auto* claimable = sheet->findChild<design::QuorvelToggle*>();
        ASSERT_TRUE(createButton() && claimable);
        const auto whole = [&](const QWidget& widget) {
            return shownIn(*sheet, *area, widget).size() == widget.size();
        };
        // A member scrolls no farther than it takes to see the button.
        if (!whole(*createButton())) area->ensureWidgetVisible(createButton(), 0, 0);
        ASSERT_TRUE(whole(*createButton()) && whole(*claimable));
        const int linksBefore = sheet->linkLines().size();
        design::test::click(createButton(), QPointF(createButton()->rect().center()));
        ASSERT_TRUE(qv::test::waitUntil(
            [&] {
                return sheet->linkLines().size() == linksBefore + 1 &&
                       sheet->noteText() == QStringLiteral("\u2713 Link created and copied");
            },
            5000));
        auto* note = sheet->findChild<QWidget*>(QStringLiteral("qv.shareSheet.note"))->parentWidget();
        // Whole in the view, and wholly above the note.
        const auto clear = [&](const QWidget& used) {
            const QRect noteRect(note->mapTo(sheet, QPoint(0, 0)), note->size());
            return whole(used) && shownIn(*sheet, *area, used).bottom() < noteRect.top();
        };
        EXPECT_TRUE(qv::test::waitUntil([&] { return fitted() && clear(*createButton()) && clear(*claimable); }, 5000))
            << "the note covers Create link at " << shownIn(*sheet, *area, *createButton()).y() << " or Claimable at "
            << shownIn(*sheet, *area, *claimable).y() << "; the note's top is at " << note->mapTo(sheet, QPoint()).y();
        sheet->closeSheet();
        qv::test::settle(20);
    }
}

}  // namespace share_sheet_note_test
}  // namespace qv::app::test
