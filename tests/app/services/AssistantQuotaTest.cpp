// The assistant's daily quota as the local server tells it: an administrator
// is never limited, so no "N of M questions today" shows for one, while a
// member without administrator rights reads its count against the limit.

#include <gtest/gtest.h>

#include "app/model/ModelFixture.h"
#include "app/services/assistant/AssistantRules.h"
#include "core/model/Account.h"

namespace qv::app::test {
namespace assistant_quota_test {

class AssistantQuotaTest : public ModelFixture {
protected:
    std::optional<std::string> shownQuota() {
        refreshAndWait();
        const auto& summary = model_->summary();
        if (!summary || !summary->settings) return "(no settings)";
        return assistant::quotaText(summary->settings->ai_quota);
    }
};

TEST_F(AssistantQuotaTest, AnAdministratorIsNeverLimited) {
    signIn();
    EXPECT_EQ(shownQuota(), std::nullopt);
    EXPECT_TRUE(model_->isAdmin());
}

TEST_F(AssistantQuotaTest, AMemberReadsItsCountAgainstTheLimit) {
    ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), "member@quorvel.test", "quorvel-member"));
    EXPECT_EQ(shownQuota(), std::optional<std::string>("3 of 50 questions today"));
}

}  // namespace assistant_quota_test
}  // namespace qv::app::test
