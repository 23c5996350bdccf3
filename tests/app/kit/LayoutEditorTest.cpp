// The layout editor as the member uses it: its arrows point the way they
// move a row, and a sheet that closes while its save still runs is never
// written to when the answer arrives (the ASan run shows a write to a freed
// editor; the plain run shows the save still reaches the server).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "app/kit/LayoutEditor.h"
#include "app/kit/SheetLayer.h"
#include "app/model/ErrorText.h"
#include "app/model/ModelFixture.h"
#include "app/model/Tasks.h"
#include "app/services/DashboardData.h"
#include "app/support/EventLoop.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace layout_editor_test {

using design::LayoutEditor;
using design::LayoutEditorModel;
using design::SheetLayer;

void pressEscape(QWidget& widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

void clickAt(QWidget& widget, QPointF at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

LayoutEditorModel threeCards() {
    return LayoutEditorModel({{"battery", "Battery"}, {"climate", "Climate"}, {"media", "Media"}},
                             {"battery", "climate", "media"}, {}, {"battery", "climate", "media"}, {});
}

QAbstractButton* button(QWidget& editor, const QString& name) {
    for (auto* candidate : editor.findChildren<QAbstractButton*>())
        if (candidate->accessibleName() == name) return candidate;
    ADD_FAILURE() << "no button " << name.toStdString();
    return nullptr;
}

// Ink of the glyph above and below the middle of an arrow's box: the tip's
// half holds the head as well as the shaft.
struct GlyphInk {
    int above = 0;
    int below = 0;
};

GlyphInk glyphInk(QAbstractButton& arrow) {
    const QImage image = arrow.grab().toImage();
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    const QColor fill = image.pixelColor(cx + 9, cy);  // inside the box, beside the glyph
    const auto inked = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) + std::abs(c.blue() - fill.blue()) >
               60;
    };
    GlyphInk ink;
    for (int y = cy - 6; y <= cy + 6; ++y)
        for (int x = cx - 6; x <= cx + 6; ++x) {
            if (!inked(x, y)) continue;
            if (y < cy - 1) ++ink.above;
            if (y > cy + 1) ++ink.below;
        }
    return ink;
}

TEST(LayoutEditorArrows, EachArrowPointsTheWayItMovesTheCard) {
    LayoutEditor editor(QStringLiteral("Dashboard layout"), QString(), threeCards(), {});
    editor.resize(editor.sizeHint());
    editor.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return editor.isVisible(); }));

    auto* up = button(editor, QStringLiteral("Move Climate up"));
    auto* down = button(editor, QStringLiteral("Move Climate down"));
    ASSERT_TRUE(up && down);
    const GlyphInk upInk = glyphInk(*up);
    const GlyphInk downInk = glyphInk(*down);
    EXPECT_GT(upInk.above, upInk.below) << "the up arrow's tip points down";
    EXPECT_GT(downInk.below, downInk.above) << "the down arrow's tip points up";

    // Up brings the card one place towards the top: earlier in the order,
    // which the dashboard and the driving view lay out from the top.
    up->click();
    EXPECT_EQ(editor.model().order(), (std::vector<std::string>{"climate", "battery", "media"}));
    qv::test::settle(20);  // the rows are built again from the model
    auto* batteryDown = button(editor, QStringLiteral("Move Battery down"));
    ASSERT_TRUE(batteryDown);
    batteryDown->click();
    EXPECT_EQ(editor.model().order(), (std::vector<std::string>{"climate", "media", "battery"}));
}

class LayoutEditorSheetTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        server_.clearRequests();
    }

    int layoutSaves() const {
        const auto seen = paths();
        return int(std::count(seen.begin(), seen.end(), std::string("POST /api/app/layout")));
    }
};

TEST_F(LayoutEditorSheetTest, ClosingTheSheetWhileTheSaveRunsLeavesTheEditorAlone) {
    struct Case {
        const char* how;
        std::function<void(SheetLayer&)> close;
    };
    const Case cases[] = {
        {"Escape", [](SheetLayer& sheet) { pressEscape(sheet); }},
        {"a click beside the panel", [](SheetLayer& sheet) { clickAt(sheet, QPointF(4, 4)); }},
    };
    int expectedSaves = 0;
    for (const Case& c : cases) {
        // The page stand-in owns the save, as the dashboard does: it outlives the sheet.
        QWidget page;
        page.resize(1000, 700);
        page.show();
        TaskRunner saves(&page);
        std::optional<std::string> answered;
        auto* editor = new LayoutEditor(
            QStringLiteral("Dashboard layout"), QString(), threeCards(),
            [&](std::vector<std::string> order, std::set<std::string> hidden, std::function<void(std::string)> done) {
                saves.start(
                    [order, hidden] {
                        DashboardData::saveLayout(order, {hidden.begin(), hidden.end()});
                    },
                    [&answered, done] {
                        done({});
                        answered = "";
                    },
                    [&answered, done](std::exception_ptr error) {
                        done(errorDescription(error, "Please try again."));
                        answered = errorDescription(error, "Please try again.");
                    });
            });
        auto* sheet = new SheetLayer(&page, editor);
        QObject::connect(editor, &LayoutEditor::saved, sheet, &SheetLayer::close);
        QObject::connect(sheet, &SheetLayer::dismissRequested, sheet, &SheetLayer::close);
        sheet->present();
        QPointer<LayoutEditor> shown(editor);

        server_.fault(Json{{"path", "/api/app/layout"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 800}});
        editor->runSave();
        ASSERT_TRUE(editor->saving()) << c.how;
        c.close(*sheet);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(shown) << c.how << ": the sheet and its editor are gone";

        // The answer arrives for an editor that no longer exists.
        ASSERT_TRUE(qv::test::waitUntil([&] { return answered.has_value(); }, 5000)) << c.how;
        EXPECT_EQ(*answered, "") << c.how;
        EXPECT_EQ(layoutSaves(), ++expectedSaves) << c.how;
        server_.clearFaults();
    }
}

// A row moves by dragging it by its handle, besides the arrows; a press that
// does not travel the drag distance moves nothing.
TEST(LayoutEditorDrag, ARowDraggedByItsHandleLandsWhereItIsLetGo) {
    qv::test::TestHome home;
    struct Case {
        const char* what;
        int row;      // the row picked up
        int overRow;  // the row it is let go over
        int below;    // points below that row's middle (negative: above)
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"the first below the last", 0, 2, 8, {"climate", "media", "battery"}},
        {"the last above the first", 2, 0, -8, {"media", "battery", "climate"}},
        {"the first over the second's lower half", 0, 1, 8, {"climate", "battery", "media"}},
        {"a press that barely moves", 1, 1, 1, {"battery", "climate", "media"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> saved;
        LayoutEditor editor(QStringLiteral("Cards"), QStringLiteral("Drag to reorder"), threeCards(),
                            [&](std::vector<std::string> order, std::set<std::string>, auto done) {
                                saved.push_back(order);
                                done({});
                            });
        editor.resize(460, 560);
        editor.show();
        QCoreApplication::processEvents();
        auto grips = editor.findChildren<QWidget*>(QStringLiteral("layout-grip"));
        ASSERT_EQ(grips.size(), 3);
        std::sort(grips.begin(), grips.end(),
                  [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
        QWidget* grip = grips[c.row];
        const QPoint start = grip->mapToGlobal(grip->rect().center());
        const QPoint target(start.x(), grips[c.overRow]->mapToGlobal(grips[c.overRow]->rect().center()).y() + c.below);
        const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            const QPointF local = grip->mapFromGlobal(global);
            QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(grip, &event);
            QCoreApplication::processEvents();
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // The pointer travels in steps, as a hand moves it.
        for (int step = 1; step <= 6; ++step)
            send(QEvent::MouseMove, start + (target - start) * step / 6, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, target, Qt::NoButton);
        EXPECT_EQ(editor.model().order(), c.order);
        editor.runSave();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0], c.order);
    }
}

// A row carried away and back to its place is let go inside its own
// mouse event: it outlives that event and is built again after it.
TEST(LayoutEditorDrag, ARowLetGoWhereItStartedOutlivesItsOwnRelease) {
    qv::test::TestHome home;
    LayoutEditor editor(QStringLiteral("Cards"), QStringLiteral("Drag to reorder"), threeCards(),
                        [](std::vector<std::string>, std::set<std::string>, auto done) { done({}); });
    editor.resize(460, 560);
    editor.show();
    QCoreApplication::processEvents();
    auto grips = editor.findChildren<QWidget*>(QStringLiteral("layout-grip"));
    ASSERT_EQ(grips.size(), 3);
    std::sort(grips.begin(), grips.end(),
              [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    QWidget* grip = grips[0];
    QPointer<QWidget> row = grip->parentWidget();
    const QPoint start = grip->mapToGlobal(grip->rect().center());
    const QPoint away(start.x(), grips[2]->mapToGlobal(grips[2]->rect().center()).y() + 8);
    const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, grip->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(grip, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int step = 1; step <= 6; ++step) send(QEvent::MouseMove, start + (away - start) * step / 6, Qt::LeftButton);
    for (int step = 5; step >= 0; --step) send(QEvent::MouseMove, start + (away - start) * step / 6, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start, Qt::NoButton);
    EXPECT_FALSE(row.isNull()) << "the row went inside its own release";
    ASSERT_TRUE(qv::test::waitUntil([&] { return row.isNull(); }));
    EXPECT_EQ(editor.model().order(), (std::vector<std::string>{"battery", "climate", "media"}));
    EXPECT_EQ(editor.findChildren<QWidget*>(QStringLiteral("layout-grip")).size(), 3);
}

}  // namespace layout_editor_test
}  // namespace qv::app::test
