// The stored reading layout: whatever the text holds, the normalised layout
// lists all sixteen readings once, keeps the member's order and switches,
// and writes back a clean, compact text.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/model/HudLayout.h"

namespace qv::app {
namespace {

std::vector<std::string> ids(const HudLayout& layout) {
    std::vector<std::string> out;
    for (const auto& entry : layout.entries()) out.push_back(entry.id);
    return out;
}

std::vector<std::string> defaultIds() {
    std::vector<std::string> out;
    for (const auto& entry : HudLayout::defaultEntries()) out.push_back(entry.id);
    return out;
}

TEST(HudLayoutTest, UnreadableOrEmptyTextsGiveTheDefault) {
    const char* texts[] = {
        "",
        "[]",
        "not json",
        "{\"id\":\"battery\",\"on\":true}",      // an object, not an array
        "[{\"id\":\"Range\",\"on\":true}]",      // ids are case-sensitive
        "[{\"id\":\"speed\",\"on\":false}]",     // speed is no reading of the list
        "[{\"id\":\"battery\"}]",                // "on" is required: the whole text is unreadable
        "[{\"id\":\"battery\",\"on\":\"no\"}]",  // and must be a Boolean
        "[{\"id\":7,\"on\":false}]",
    };
    for (const char* text : texts) {
        const auto layout = HudLayout::normalised(text);
        EXPECT_EQ(layout.entries(), HudLayout::defaultEntries()) << text;
        EXPECT_TRUE(layout.isDefault()) << text;
    }
}

TEST(HudLayoutTest, KeepsTheStoredOrderAndSwitchesThenAppendsTheRest) {
    const auto layout = HudLayout::normalised(R"([{"id":"range","on":false},{"id":"battery","on":true}])");
    ASSERT_EQ(layout.entries().size(), 16u);
    EXPECT_EQ(layout.entries()[0], (HudEntry{"range", false}));
    EXPECT_EQ(layout.entries()[1], (HudEntry{"battery", true}));
    std::vector<std::string> rest = defaultIds();
    std::erase(rest, "range");
    std::erase(rest, "battery");
    const auto all = ids(layout);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 2, all.end()), rest);
    EXPECT_FALSE(layout.isDefault());
}

TEST(HudLayoutTest, TheFirstOfRepeatedEntriesWinsAndUnknownOnesGo) {
    const auto layout = HudLayout::normalised(
        R"([{"id":"battery","on":false},{"id":"warp","on":true},{"id":"battery","on":true},{"id":"aux","on":false}])");
    ASSERT_EQ(layout.entries().size(), 16u);
    EXPECT_EQ(layout.entries()[0], (HudEntry{"battery", false}));
    EXPECT_EQ(layout.entries()[1], (HudEntry{"aux", false}));
    EXPECT_EQ(layout.isOn("warp"), std::nullopt);
}

TEST(HudLayoutTest, WritesTheWholeListCompactWithSortedKeys) {
    auto layout = HudLayout::normalised("");
    layout.setOn("isolation", false);
    const std::string raw = layout.raw();
    EXPECT_EQ(raw.rfind(R"([{"id":"destination","on":true},{"id":"battery","on":true},)", 0), 0u) << raw;
    EXPECT_NE(raw.find(R"({"id":"isolation","on":false})"), std::string::npos);
    EXPECT_EQ(HudLayout::normalised(raw), layout);
    // A reset stores the default's text, never the empty text.
    EXPECT_EQ(HudLayout::fromOrder({}, {}).raw().size(), HudLayout::normalised("").raw().size());
    EXPECT_NE(HudLayout::normalised("").raw(), "");
}

TEST(HudLayoutTest, VisibleItemsFollowOrderAndSwitches) {
    auto layout = HudLayout::normalised(R"([{"id":"outside","on":true},{"id":"destination","on":false}])");
    const auto visible = layout.visibleItems();
    ASSERT_EQ(visible.size(), 15u);
    EXPECT_EQ(visible.front(), HudItem::outside);
    EXPECT_EQ(std::count(visible.begin(), visible.end(), HudItem::destination), 0);
    for (const auto& entry : HudLayout::defaultEntries()) layout.setOn(entry.id, false);
    EXPECT_TRUE(layout.visibleItems().empty());
}

TEST(HudLayoutTest, EditsComeOutNormalised) {
    // The editor hands over its order: an unknown id and a missing reading
    // must not survive into the stored text.
    const auto layout = HudLayout::fromOrder({"aux", "nonsense", "battery"}, {"battery"});
    EXPECT_EQ(layout.entries().size(), 16u);
    EXPECT_EQ(layout.entries()[0], (HudEntry{"aux", true}));
    EXPECT_EQ(layout.entries()[1], (HudEntry{"battery", false}));

    auto moved = HudLayout::normalised("");
    moved.move(0, 3);
    EXPECT_EQ(ids(moved)[3], "destination");
    EXPECT_EQ(ids(moved)[0], "battery");
}

TEST(HudLayoutTest, EveryReadingHasItsTexts) {
    EXPECT_EQ(allHudItems().size(), std::size_t(kHudItemCount));
    for (const HudItem item : allHudItems()) {
        EXPECT_EQ(hudItemFromId(hudItemId(item)), item);
        EXPECT_FALSE(hudItemTitle(item).empty());
        EXPECT_FALSE(hudItemHint(item).empty());
    }
}

}  // namespace
}  // namespace qv::app
