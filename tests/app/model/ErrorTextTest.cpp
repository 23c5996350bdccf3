// The texts of failed server calls, as the member reads them.

#include <gtest/gtest.h>

#include "app/model/ErrorText.h"
#include "core/net/APIError.h"

namespace qv::app {
namespace {

TEST(ErrorText, SignInFailureDescriptions) {
    EXPECT_EQ(describeFailure(std::make_exception_ptr(APIError::http(401))), "Server error (HTTP 401)");
    EXPECT_EQ(describeFailure(std::make_exception_ptr(APIError::unauthorized())), "Signed out — sign in again.");
    EXPECT_EQ(describeFailure(std::make_exception_ptr(APIError::notConfigured())), "No server configured yet.");
    EXPECT_EQ(describeFailure(std::make_exception_ptr(TransportError(7, "Couldn't connect to server"))),
              "The server didn't answer (Couldn't connect to server).");
    EXPECT_EQ(describeFailure(std::make_exception_ptr(42)), "Something went wrong.");
}

}  // namespace
}  // namespace qv::app
