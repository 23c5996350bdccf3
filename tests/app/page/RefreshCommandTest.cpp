#include <gtest/gtest.h>

#include <vector>

#include "app/page/RefreshCommand.h"

namespace qv {
namespace {
using namespace qv::app;

TEST(RefreshCommand, OneReloadAtATime) {
    std::vector<RefreshCommand::Done> started;
    int changes = 0;
    RefreshCommand command([&](RefreshCommand::Done done) { started.push_back(std::move(done)); });
    command.setOnChange([&] { ++changes; });

    // Not on screen: no item, and the shortcut does nothing.
    EXPECT_FALSE(command.isShown());
    EXPECT_FALSE(command.trigger());
    EXPECT_TRUE(started.empty());

    command.setPageActive(true);
    EXPECT_TRUE(command.isShown());
    EXPECT_TRUE(command.isEnabled());
    EXPECT_TRUE(command.trigger());
    // A second press while it runs is ignored; the item is disabled.
    EXPECT_FALSE(command.trigger());
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(command.isRunning());
    EXPECT_FALSE(command.isEnabled());

    started[0]();
    EXPECT_FALSE(command.isRunning());
    EXPECT_TRUE(command.isEnabled());
    EXPECT_FALSE(command.isEnabled(false));  // the page's own disabled state still counts

    // A late second report of the first run does not end the next one.
    EXPECT_TRUE(command.trigger());
    started[0]();
    EXPECT_TRUE(command.isRunning());
    started[1]();
    EXPECT_FALSE(command.isRunning());
    EXPECT_EQ(changes, 5);  // shown, start, end, start, end
}

TEST(RefreshCommand, ReloadOutlivesItsPage) {
    RefreshCommand::Done pending;
    {
        RefreshCommand command([&](RefreshCommand::Done done) { pending = std::move(done); });
        command.setPageActive(true);
        command.trigger();
    }
    pending();  // the page is gone: nothing to update, nothing to crash
}

}  // namespace
}  // namespace qv
