#include <gtest/gtest.h>

#include "core/net/APIError.h"

namespace qv {
namespace {

TEST(APIError, TextsTheMemberSees) {
    struct Case {
        APIError error;
        const char* text;
    };
    const Case cases[] = {
        {APIError::http(404), "Server error (HTTP 404)"},
        {APIError::http(0), "Server error (HTTP 0)"},
        {APIError::http(502, "Bad gateway today"), "Bad gateway today"},
        // An empty message is still the server's message.
        {APIError::http(500, ""), ""},
        {APIError::notConfigured(), "No server configured yet."},
        {APIError::unauthorized(), "Signed out \xE2\x80\x94 sign in again."},
        {APIError::demo(), "This demo is read-only"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.errorDescription(), c.text);
        EXPECT_STREQ(c.error.what(), c.text);
    }
    // The detail stays apart from the text and does not make two errors differ.
    EXPECT_EQ(APIError::http(404).detail(), "HTTP 404");
    EXPECT_EQ(APIError::http(0, "Not a valid car identifier.").detail(), "");
    EXPECT_EQ(APIError::http(503, "Busy.", "HTTP/1.1 503 Service Unavailable").detail(),
              "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(APIError::http(503, "Busy.", "one"), APIError::http(503, "Busy.", "another"));
    EXPECT_EQ(APIError::unauthorized().detail(), "HTTP 401");
    EXPECT_FALSE(APIError::notConfigured().detail().empty());
    EXPECT_EQ(APIError::http(418, "x").status(), 418);
    EXPECT_EQ(APIError::http(418, "x").kind(), APIError::Kind::http);
    EXPECT_EQ(APIError::demo().kind(), APIError::Kind::demo);
}

}  // namespace
}  // namespace qv
