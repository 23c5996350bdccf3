// Which data belongs on the charges page: range keys, cache keys, windows,
// and held data that a late answer for another range never replaces.

#include <gtest/gtest.h>

#include "app/charging/ChargesRange.h"
#include "app/services/ChargingData.h"

namespace qv::app::test {
namespace {

using namespace pages;

const std::string kVin = "5YJ3E7EB2NF000001";

ChargingFull historyOf(const char* id) {
    ChargeSessionFull s;
    s.id = id;
    return ChargingFull{std::vector<ChargeSessionFull>{s}};
}

TEST(ChargesRangeTest, Keys) {
    EXPECT_EQ(chargesRangeKey(kVin, {"7d"}), kVin + "|7d");
    EXPECT_EQ(chargesRangeKey("", {"7d"}), "|7d");
    EXPECT_EQ(chargesRangeKey(kVin, {"custom", 1'712'000'000'999, 1'714'592'000'500}), kVin + "|1712000000-1714592000");
    // The car's VIN stands twice in the history key; "all" without a car.
    EXPECT_EQ(ChargingData::historyKey(kVin, chargesRangeKey(kVin, {"7d"})),
              "charging-v2|" + kVin + "|" + kVin + "|7d");
    EXPECT_EQ(ChargingData::historyKey(std::nullopt, chargesRangeKey("", {"7d"})), "charging-v2|all||7d");
    EXPECT_EQ(ChargingData::drainKey(kVin, kVin + "|1y"), "drain|" + kVin + "|" + kVin + "|1y");
}

TEST(ChargesRangeTest, Windows) {
    const double now = 1'800'000'000'000;
    const auto custom = chargesWindow({"custom", 1'000'500, 5'000'900}, now);
    EXPECT_EQ(custom.from, 1'000'000);
    EXPECT_EQ(custom.to, 5'000'000);
    // The wrong way round: the preset's 30 days.
    const auto backwards = chargesWindow({"custom", 5'000'000, 1'000'000}, now);
    EXPECT_EQ(backwards.to, now);
    EXPECT_EQ(backwards.from, now - 30 * 86'400'000.0);
    EXPECT_EQ(chargesWindow({"1y"}, now).from, now - 365 * 86'400'000.0);
}

TEST(ChargesRangeTest, HistoryOfAnotherRangeIsDropped) {
    ChargesHeld held;
    EXPECT_TRUE(held.loading());
    EXPECT_TRUE(held.begin("A"));
    EXPECT_TRUE(held.deliver("A", "A", historyOf("a1")));
    held.finish("A", "A", true);
    EXPECT_FALSE(held.loading());
    EXPECT_EQ(held.sessionsFor("A").size(), 1u);

    // The car changed while A's fresh answer was still on its way.
    EXPECT_TRUE(held.begin("B"));
    EXPECT_TRUE(held.sessionsFor("B").empty());
    EXPECT_TRUE(held.loading());
    EXPECT_FALSE(held.deliver("A", "B", historyOf("late")));
    EXPECT_FALSE(held.data().has_value());
    held.finish("B", "B", false);
    EXPECT_TRUE(held.loadFailed());

    // A failure with data held keeps it and says nothing.
    EXPECT_FALSE(held.begin("B"));
    EXPECT_TRUE(held.deliver("B", "B", historyOf("b1")));
    held.finish("B", "B", false);
    EXPECT_FALSE(held.loadFailed());
    EXPECT_EQ(held.sessionsFor("B").front().id, "b1");
    EXPECT_TRUE(held.sessionsFor("A").empty());
}

TEST(ChargesRangeTest, DrainOfAnotherRangeIsDroppedOnEveryDelivery) {
    ChargesHeld held;
    DrainReport first;
    first.total = 1;
    DrainReport late;
    late.total = 99;
    held.beginDrain("A");
    EXPECT_TRUE(held.deliverDrain("A", "A", first));
    held.beginDrain("B");
    EXPECT_FALSE(held.drain().has_value());
    // A's load started under its own key; its fresh answer comes after the switch.
    EXPECT_FALSE(held.deliverDrain("A", "B", late));
    EXPECT_FALSE(held.drain().has_value());
    held.beginDrain("B");  // the same key keeps what it has
    EXPECT_TRUE(held.deliverDrain("B", "B", first));
    held.beginDrain("B");
    EXPECT_EQ(held.drain()->total, 1);
}

TEST(ChargesRangeTest, AFailedDrainLoadIsKnownOnlyWithoutAReport) {
    ChargesHeld held;
    DrainReport report;
    report.total = 2;
    held.beginDrain("A");
    EXPECT_TRUE(held.drainLoading());
    held.finishDrain("A", "A", true);
    EXPECT_FALSE(held.drainLoading());
    EXPECT_TRUE(held.drainFailed());

    // A retry clears the failure while it runs; a report then stands.
    held.beginDrain("A");
    EXPECT_FALSE(held.drainFailed());
    EXPECT_TRUE(held.deliverDrain("A", "A", report));
    held.finishDrain("A", "A", false);
    EXPECT_FALSE(held.drainFailed());

    // A failed refresh keeps the report and says nothing.
    held.beginDrain("A");
    EXPECT_FALSE(held.drainLoading());
    held.finishDrain("A", "A", true);
    EXPECT_FALSE(held.drainFailed());
    EXPECT_EQ(held.drain()->total, 2);

    // A's failure arriving after the switch to B does not mark B.
    held.beginDrain("B");
    held.finishDrain("A", "B", true);
    EXPECT_FALSE(held.drainFailed());
    EXPECT_TRUE(held.drainLoading());
}

}  // namespace
}  // namespace qv::app::test
