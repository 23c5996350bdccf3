// Escape on the transfer sheet: it closes only where the sheet shows Cancel or
// Done, and the section drops the run only after the sheet cancelled it, so
// nothing touches a run that is gone.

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

    explicit Section(TransferFlow::Kind kind, Step step) : flow(std::make_unique<TransferFlow>(kind, step)) {
        window.resize(900, 800);
        window.show();
        pages::transfer::registerTransferSheet();
        TransferSheetRequest request;
        request.over = &window;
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

}  // namespace transfer_sheet_close_test
}  // namespace qv::app::test
