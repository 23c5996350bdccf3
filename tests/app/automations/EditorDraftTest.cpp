// The editor's change tracking and when "Save" may be pressed.

#include <gtest/gtest.h>

#include "app/automations/ClockField.h"
#include "app/automations/EditorDraft.h"
#include "app/automations/RowDrag.h"
#include "app/automations/RuleObjectText.h"
#include "core/model/Record.h"

namespace qv::app::pages {
namespace {

using test::object;

class EditorDraftTest : public ::testing::Test {
protected:
    EditorDraftTest() {
        Place home;
        home.id = 1;
        context_.places = {home};
        context_.groups = {{"Climate", {"InsideTemp"}}};
        original_ = fromJson<Automation>(parseJson(R"({"id":4,"name":"A","trigger":{"type":"time","at":"07:30"},
            "actions":[{"command":"wake"},{"command":"honk"}],"conditions":[{"kind":"day","days":[1]}]})"));
        opened_ = readEditorState(original_, "", context_);
    }
    bool changed(const EditorState& now) const {
        return draftOf(builtRecord(original_, now, opened_, "", context_)) !=
               draftOf(builtRecord(original_, opened_, opened_, "", context_));
    }

    RuleContext context_;
    Automation original_;
    EditorState opened_;
};

TEST_F(EditorDraftTest, AnyEditChangesTheDraftAndUndoingItRestoresIt) {
    struct Case {
        const char* what;
        std::function<void(EditorState&)> edit;
    };
    for (const auto& c : std::vector<Case>{
             {"name", [](EditorState& s) { s.name = "B"; }},
             {"moved action", [](EditorState& s) { moveRow(s.actions, 0, 1); }},
             {"cooldown", [](EditorState& s) { s.cooldown += 5; }},
             {"match mode", [](EditorState& s) { s.matchMode = "any"; }},
             {"trigger time",
              [](EditorState& s) {
                  s.trigger.at = {8, 0};
              }},
             {"trigger days", [](EditorState& s) { s.trigger.days = {1}; }},
             {"condition", [](EditorState& s) { commitRow(s.conditions, 0, object(R"({"kind":"day","days":[2]})")); }},
         }) {
        auto state = opened_;
        EXPECT_FALSE(changed(state)) << c.what;
        c.edit(state);
        EXPECT_TRUE(changed(state)) << c.what;
    }
    auto state = opened_;
    state.name = "B";
    state.name = "A";
    EXPECT_FALSE(changed(state));
}

TEST_F(EditorDraftTest, SaveNeedsANameAnActionAKnownPlaceAndAValueTheFieldCanTake) {
    auto state = readEditorState(Automation{}, "VIN", context_);
    // A new automation has neither: "Save" says both.
    EXPECT_EQ(saveBlocker(state, context_), "To save, give it a name and add an action.");
    state.name = "  ";
    EXPECT_EQ(saveBlocker(state, context_), "To save, give it a name and add an action.");
    state.name = "Warm up";
    EXPECT_EQ(saveBlocker(state, context_), "To save, add an action.");
    commitRow(state.actions, std::nullopt, object(R"({"command":"wake"})"));
    EXPECT_TRUE(canSaveAutomation(state, context_));

    state.trigger.value = EditText::typed("500");  // °C in the cabin
    EXPECT_EQ(saveBlocker(state, context_), "To save, enter a value its field can take.");
    state.trigger.op = "true";  // a switch compares no value
    EXPECT_TRUE(canSaveAutomation(state, context_));

    state.trigger.type = "location";
    EXPECT_TRUE(canSaveAutomation(state, context_));
    state.trigger.placeId = 7;
    EXPECT_EQ(saveBlocker(state, context_), "To save, choose one of the saved places.");
    auto noPlaces = context_;
    noPlaces.places.clear();
    state.name.clear();
    EXPECT_EQ(saveBlocker(state, noPlaces), "To save, give it a name and save a place first.");
}

TEST_F(EditorDraftTest, RowsAreReplacedInPlaceOrAppended) {
    std::vector<RuleObject> rows{object(R"({"n":1})"), object(R"({"n":2})")};
    commitRow(rows, 0, object(R"({"n":9})"));
    commitRow(rows, 5, object(R"({"n":3})"));
    commitRow(rows, std::nullopt, object(R"({"n":4})"));
    std::vector<RuleObject> expected{object(R"({"n":9})"), object(R"({"n":2})"), object(R"({"n":3})"),
                                     object(R"({"n":4})")};
    EXPECT_EQ(rows, expected);
    moveRow(rows, 3, 0);
    EXPECT_EQ(rows.front(), object(R"({"n":4})"));
    EXPECT_EQ(actionBadgeNumber(0), 1);
    EXPECT_EQ(actionBadgeNumber(50), 50);
}

TEST(RowDragTest, ADroppedRowLandsWhereItsMiddleWasPassed) {
    // Three rows of 30 px with 6 px between them.
    const std::vector<int> edges{0, 36, 72, 102};
    struct Case {
        std::size_t from;
        int y;
        std::size_t to;
    };
    for (const auto& c : std::vector<Case>{{0, -40, 0},
                                           {0, 10, 0},  // still above its own middle
                                           {0, 20, 0},  // the slot after itself: no move
                                           {0, 60, 1},
                                           {0, 90, 2},
                                           {0, 500, 2},  // far below: the end
                                           {2, 100, 2},
                                           {2, 50, 1},
                                           {2, 5, 0},
                                           {1, 10, 0}}) {
        auto rows = std::vector<RuleObject>{object(R"({"n":0})"), object(R"({"n":1})"), object(R"({"n":2})")};
        const auto to = movedIndex(c.from, dropSlot(edges, c.y));
        EXPECT_EQ(to, c.to) << c.from << " dropped at " << c.y;
        moveRow(rows, c.from, to);
        EXPECT_EQ(*rows[to].at("n").asNumber(), double(c.from)) << c.from << " dropped at " << c.y;
    }
    EXPECT_EQ(dropSlot({}, 10), 0u);
}

TEST(ClockFieldTest, MinutesComeInFivesWithTheStoredOneInItsPlace) {
    EXPECT_EQ(offeredMinutes(30).size(), 12u);
    const auto odd = offeredMinutes(7);
    ASSERT_EQ(odd.size(), 13u);
    EXPECT_EQ(odd[1], 5);
    EXPECT_EQ(odd[2], 7);
    EXPECT_EQ(odd[3], 10);
    EXPECT_EQ(offeredMinutes(59).back(), 59);
}

}  // namespace
}  // namespace qv::app::pages
