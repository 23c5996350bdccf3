// The layout editor's state: switches, moves, drags and "Reset".

#include <gtest/gtest.h>

#include "app/kit/LayoutEditorModel.h"

namespace qv::design {
namespace {

LayoutEditorModel editor(std::vector<std::string> order = {"a", "b", "c"}) {
    return LayoutEditorModel({{"a", "A"}, {"b", "B", "needs live telemetry"}, {"c", "C"}}, order, {"b"},
                             {"c", "gone", "a"}, {});
}

std::vector<std::string> ids(const LayoutEditorModel& model) {
    std::vector<std::string> out;
    for (const auto* item : model.orderedItems()) out.push_back(item->id);
    return out;
}

TEST(LayoutEditorModel, OrderListsEveryItemOnce) {
    EXPECT_EQ(ids(editor({"c", "x", "c"})), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(LayoutEditorModel, LockedItemsMoveButKeepTheirSwitch) {
    auto model = editor();
    EXPECT_FALSE(model.setShown("b", true));
    EXPECT_FALSE(model.isShown("b"));
    EXPECT_TRUE(model.moveItem(1, -1));
    EXPECT_EQ(ids(model), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(model.setShown("a", false));
    EXPECT_EQ(model.hidden(), (std::set<std::string>{"a", "b"}));
}

TEST(LayoutEditorModel, EndsCannotMoveFurther) {
    auto model = editor();
    EXPECT_FALSE(model.canMove(0, -1));
    EXPECT_FALSE(model.canMove(2, +1));
    EXPECT_TRUE(model.canMove(1, +1));
    auto single = LayoutEditorModel({{"only", "Only"}}, {"only"}, {}, {"only"}, {});
    EXPECT_FALSE(single.canMove(0, -1));
    EXPECT_FALSE(single.canMove(0, +1));
}

TEST(LayoutEditorModel, DragAndReset) {
    auto model = editor();
    EXPECT_TRUE(model.moveTo(0, 2));
    EXPECT_EQ(ids(model), (std::vector<std::string>{"b", "c", "a"}));
    model.reset();
    // The defaults name an id without an item ("gone") and lack "b".
    EXPECT_EQ(ids(model), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(model.hidden().empty());
}

}  // namespace
}  // namespace qv::design
