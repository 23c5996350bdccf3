#include <gtest/gtest.h>

#include "core/net/APIError.h"
#include "core/net/ApiPath.h"

namespace qv {
namespace {

TEST(ApiPath, DataCannotChangeTheEndpoint) {
    EXPECT_EQ(ApiPath("/api/app/latest").vin("5YJ3E7EB2NF000001").text(), "/api/app/latest/5YJ3E7EB2NF000001");
    EXPECT_EQ(ApiPath("/api/app/trips").segment("a/b?c").literal("name").text(), "/api/app/trips/a%2Fb%3Fc/name");
    EXPECT_EQ(ApiPath("/api/app/search").query("q", "a&b=c+d").query("limit", 5).text(),
              "/api/app/search?q=a%26b%3Dc%2Bd&limit=5");
    for (const char* bad : {"5YJ3E7EB2NF00000/", "5YJ3E7EB2NF00000?", "../../admin", ""}) {
        EXPECT_THROW(ApiPath("/api/app/latest").vin(bad), APIError) << bad;
    }
    EXPECT_THROW(ApiPath("/api/app/command").command("door_lock/../x"), APIError);
    EXPECT_THROW(ApiPath("/api/tunnel").segment(".."), APIError);
    EXPECT_THROW(ApiPath("/api/tunnel").segment("."), APIError);
    // An empty segment would send "/api/tunnel/" or "/api/x//tail" to another endpoint.
    EXPECT_THROW(ApiPath("/api/tunnel").segment(""), APIError);
    EXPECT_EQ(ApiPath("/api/tunnel").segment("...").text(), "/api/tunnel/...");
    EXPECT_EQ(ApiPath("/api/app/command").command("door_lock").text(), "/api/app/command/door_lock");
}

}  // namespace
}  // namespace qv
