// Where a sheet sits over its window: centred, within the window's margins,
// never taller than the room, and never smaller than the panel's least size.

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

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
        if (c.expectedHeight > 0) {
            EXPECT_EQ(placed.height(), c.expectedHeight) << c.what;
        }
        EXPECT_NEAR(placed.center().y(), layer->rect().center().y(), 1) << c.what;
        EXPECT_LE(placed.height(), c.window.height()) << c.what;
    }
}

// A panel whose body scrolls hints less than the least size it keeps.
class SmallHintPanel : public QWidget {
public:
    QSize sizeHint() const override { return {200, 100}; }
};

TEST(SheetLayer, CentresThePanelAtItsLeastSizeWhenItHintsLess) {
    struct Case {
        QSize window;
        QRect panel;
    };
    const Case cases[] = {
        {{1000, 700}, {270, 70, 460, 560}},
        // Too small for the least size: the room inside the margins, centred.
        {{400, 500}, {20, 20, 360, 460}},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(c.window);
        auto* panel = new SmallHintPanel;
        panel->setMinimumSize(460, 560);
        SheetLayer layer(&window, panel);
        layer.refit();
        EXPECT_EQ(layer.panelGeometry(), c.panel) << c.window.width();
    }
}

}  // namespace
}  // namespace qv::design
