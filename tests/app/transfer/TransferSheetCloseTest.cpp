// Escape on the transfer sheet: it closes only where the sheet shows Cancel or
// Done, and the section drops the run only after the sheet cancelled it, so
// nothing touches a run that is gone. A sheet whose run or card goes without
// it (the session ended, the page was left) goes too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/kit/KitTestEvents.h"
#include "app/kit/SheetLayer.h"
#include "app/page/TransferSheetDoor.h"
#include "app/services/transfer/TransferFlow.h"
#include "app/support/EventLoop.h"
#include "app/transfer/TransferSheet.h"

namespace qv::app::test {
namespace transfer_sheet_close_test {

using transfer::TransferFlow;
using Step = TransferFlow::Step;

// The section's side of a run: it owns the flow and drops it when told the
// sheet went, as the settings card does.
struct Section {
    QWidget window;
    std::unique_ptr<TransferFlow> flow;
    int closings = 0;

    // `over`: the card the sheet opens from (the window when null).
    explicit Section(TransferFlow::Kind kind, Step step, QWidget* over = nullptr)
        : flow(std::make_unique<TransferFlow>(kind, step)) {
        window.resize(900, 800);
        if (over) over->setParent(&window);
        window.show();
        pages::transfer::registerTransferSheet();
        TransferSheetRequest request;
        request.over = over ? over : &window;
        request.flow = flow.get();
        request.closed = [this] {
            ++closings;
            flow.reset();
        };
        EXPECT_TRUE(presentTransferSheet(request));
    }
    design::SheetLayer* layer() { return window.findChild<design::SheetLayer*>(); }
};

TEST(TransferSheetClose, EscapeClosesTheChooserOnceAndTheRunIsDroppedAfterTheSheetCancelledIt) {
    Section section(TransferFlow::Kind::exportData, Step::choosing);
    QPointer<design::SheetLayer> layer = section.layer();
    ASSERT_TRUE(layer);
    design::test::key(layer, Qt::Key_Escape);
    ASSERT_TRUE(qv::test::waitUntil([&] { return layer.isNull(); }, 2000));
    EXPECT_EQ(section.closings, 1);
    EXPECT_FALSE(section.flow);
}

TEST(TransferSheetClose, EscapeLeavesTheSheetOpenWhileAnImportIsWritten) {
    Section section(TransferFlow::Kind::importData, Step::writing);
    QPointer<design::SheetLayer> layer = section.layer();
    ASSERT_TRUE(layer);
    design::test::key(layer, Qt::Key_Escape);
    qv::test::settle(50);
    EXPECT_FALSE(layer.isNull());
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(section.closings, 0);
    EXPECT_TRUE(section.flow);
}

TEST(TransferSheetClose, TheSheetGoesWithItsRunAndNothingOnItReadsTheRunAfterwards) {
    for (const Step step : {Step::choosing, Step::review, Step::writing, Step::failed}) {
        SCOPED_TRACE(int(step));
        Section section(step == Step::choosing ? TransferFlow::Kind::exportData : TransferFlow::Kind::importData, step);
        QPointer<design::SheetLayer> layer = section.layer();
        ASSERT_TRUE(layer);
        auto* sheet = layer->findChild<pages::transfer::TransferSheet*>();
        ASSERT_TRUE(sheet);
        // The session ended: the section and its run are gone.
        section.flow.reset();
        EXPECT_FALSE(sheet->hasRun());
        EXPECT_TRUE(layer.isNull() || !layer->isVisible());
        // What might still reach it before it is deleted reads nothing.
        if (layer) {
            design::test::key(layer, Qt::Key_Escape);
            sheet->dismiss();
            sheet->close();
            EXPECT_TRUE(sheet->title().isEmpty());
        }
        // Let go outside any event loop, as a test runs: its deletion is flushed by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(layer.isNull());
        // The owner dropped the run itself: it is not told again.
        EXPECT_EQ(section.closings, 0);
    }
}

TEST(TransferSheetClose, TheSheetGoesWithTheCardItOpenedFromAndCancelsItsRun) {
    auto* card = new QWidget;
    Section section(TransferFlow::Kind::exportData, Step::choosing, card);
    QPointer<design::SheetLayer> layer = section.layer();
    ASSERT_TRUE(layer);
    delete card;
    EXPECT_TRUE(layer.isNull() || !layer->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(layer.isNull());
    EXPECT_EQ(section.closings, 1);
    EXPECT_FALSE(section.flow);
}

}  // namespace transfer_sheet_close_test
}  // namespace qv::app::test
