#include <gtest/gtest.h>

#include "app/shared/CarRemovalTexts.h"

namespace qv::app {

TEST(CarRemovalTexts, ResultTable) {
    struct Case {
        const char* name;
        CarRemovalResult result;
        const char* title;
        const char* summary;
        bool link;
    };
    auto result = [](std::optional<std::vector<std::string>> removed, std::optional<bool> deleted,
                     std::optional<bool> revocation, std::optional<std::string> url) {
        CarRemovalResult made;
        made.removed = std::move(removed);
        made.history_deleted = deleted;
        made.revocation_required = revocation;
        made.revocation_url = std::move(url);
        return made;
    };
    const std::string revoke = "https://auth.tesla.com/user/revoke/consent?revoke_client_id=c7";
    const Case cases[] = {
        {"empty answer", CarRemovalResult{}, "Car removed", "0 cars removed. Saved history kept on the server.", false},
        {"two, history deleted", result(std::vector<std::string>{"A", "B"}, true, std::nullopt, std::nullopt),
         "Car removed", "2 cars removed. Saved history deleted.", false},
        {"revocation with a link", result(std::vector<std::string>{"A"}, false, true, revoke),
         "Connection removed from Quorvel", "1 car removed. Saved history kept on the server.", true},
        {"revocation without a link", result(std::nullopt, false, true, std::nullopt),
         "Connection removed from Quorvel", "0 cars removed. Saved history kept on the server.", false},
        {"a link without revocation", result(std::nullopt, false, false, revoke), "Car removed",
         "0 cars removed. Saved history kept on the server.", false},
        // Only web addresses go to the browser.
        {"revocation with another scheme", result(std::nullopt, false, true, std::string("smb://host/share")),
         "Connection removed from Quorvel", "0 cars removed. Saved history kept on the server.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(removalResultTitle(c.result), c.title);
        EXPECT_EQ(removalSummary(c.result), c.summary);
        EXPECT_EQ(removalRevocationLink(c.result).has_value(), c.link);
    }
}

TEST(CarRemovalTexts, Confirmation) {
    EXPECT_EQ(removeCarTitle("Nova"), "Remove Nova?");
    EXPECT_TRUE(removeCarMessage("5YJ3E7EB2NF000001").starts_with("VIN: 5YJ3E7EB2NF000001. Removes this car"));
}

}  // namespace qv::app
