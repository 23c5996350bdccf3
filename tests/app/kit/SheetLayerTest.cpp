// Where a sheet's panel sits in its window.

#include <gtest/gtest.h>

#include <QWidget>

#include "app/kit/SheetLayer.h"

namespace qv::design::test {
namespace {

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
}  // namespace qv::design::test
