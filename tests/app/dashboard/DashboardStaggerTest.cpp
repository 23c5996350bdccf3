// The dashboard's staggered entrance against the local server: each card's
// delay follows its place in the member's visible list, so a card before it
// that draws nothing (the last drive's, while the car's report is fresh)
// still takes its place.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/dashboard/DashboardPage.h"
#include "app/design/Stagger.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"

namespace qv::app::test {
namespace dashboard_stagger_test {

using pages::DashboardPage;

class DashboardStagger : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        page_ = std::make_unique<DashboardPage>(*context_);
        page_->resize(1100, 900);
        page_->show();
    }
    void TearDown() override {
        page_.reset();
        PageFixture::TearDown();
    }
    bool shows(const std::string& id) const {
        const auto ids = page_->shownCardIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    const design::Stagger* staggerOf(const std::string& id) const {
        auto* holder = page_->findChild<QWidget*>(QStringLiteral("qv.dashCard.") + QString::fromStdString(id));
        return holder ? holder->findChild<design::Stagger*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    std::unique_ptr<DashboardPage> page_;
};

TEST_F(DashboardStagger, ACardThatDrawsNothingKeepsItsPlaceInTheEntrance) {
    ASSERT_TRUE(qv::test::waitUntil([&] { return shows("climate") && shows("health"); }, 10000));
    // The sample layout lists battery, charging, driving, climate; the other
    // cards follow in the catalogue's order. Nova's report is fresh: the
    // last drive's card draws nothing.
    ASSERT_FALSE(shows("driving"));
    const struct {
        const char* id;
        int place;
    } cards[] = {{"battery", 0}, {"climate", 3}, {"health", 4}, {"status", 5}};
    for (const auto& card : cards) {
        SCOPED_TRACE(card.id);
        const design::Stagger* stagger = staggerOf(card.id);
        ASSERT_NE(stagger, nullptr);
        EXPECT_DOUBLE_EQ(stagger->delay(), card.place * 0.02);
    }
}

}  // namespace dashboard_stagger_test
}  // namespace qv::app::test
