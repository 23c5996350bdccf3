// Where a sheet sits over its window: centred, within the window's margins,
// and never taller than the room.

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include "app/kit/SheetLayer.h"

namespace qv::design {
namespace {

TEST(SheetLayer, CentresAPanelWhoseMinimumIsTallerThanItsContent) {
    struct Case {
        const char* what;
        QSize window;
        int minimumHeight;
        int expectedHeight;
    };
    const Case cases[] = {
        // A wrapped label gives the layout a height for its width far below
        // the panel's minimum: the minimum decides, and the panel stays centred.
        {"room to spare", {1000, 700}, 480, 480},
        {"little room", {800, 600}, 480, 480},
        {"no minimum", {1000, 700}, 0, -1},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(c.window);
        auto* panel = new QWidget;
        panel->setMinimumSize(460, c.minimumHeight);
        auto* column = new QVBoxLayout(panel);
        auto* label = new QLabel(QStringLiteral("A short line that may wrap."));
        label->setWordWrap(true);
        column->addWidget(label);
        ASSERT_TRUE(panel->hasHeightForWidth()) << c.what;
        auto* layer = new SheetLayer(&window, panel);
        layer->present();
        const QRect placed = panel->geometry();
        if (c.expectedHeight > 0) EXPECT_EQ(placed.height(), c.expectedHeight) << c.what;
        EXPECT_NEAR(placed.center().y(), layer->rect().center().y(), 1) << c.what;
        EXPECT_LE(placed.height(), c.window.height()) << c.what;
    }
}

}  // namespace
}  // namespace qv::design
