// Which failed writes may still be carried out by the server, and how each
// reads: only a request that went out and got no answer in time.

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "app/model/WriteOutcome.h"
#include "core/json/Json.h"
#include "core/net/APIError.h"

namespace qv::app {
namespace {

TEST(WriteOutcome, OnlyARequestThatWentOutAndTimedOutHasAnUnknownOutcome) {
    struct Case {
        const char* what;
        std::exception_ptr error;
        bool unknown;
        std::string sentence;
    };
    const Case cases[] = {
        {"sent, then no answer in time",
         std::make_exception_ptr(TransportError(CURLE_OPERATION_TIMEDOUT, "Operation timed out after 60001 ms")), true,
         kOutcomeUnknownText},
        // the connection never stood: nothing reached the server
        {"timed out while connecting",
         std::make_exception_ptr(TransportError(CURLE_OPERATION_TIMEDOUT, TransportError::kUnreachable, "connect")),
         false, TransportError::kUnreachable},
        {"nothing to connect to", std::make_exception_ptr(TransportError(CURLE_COULDNT_CONNECT, "refused")), false,
         TransportError::kUnreachable},
        {"a refusal", std::make_exception_ptr(APIError::http(503, std::string("Server is restarting"))), false,
         "Server is restarting"},
        {"an unreadable answer", std::make_exception_ptr(DecodeError("bad")), false,
         "The server's answer couldn't be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outcomeUnknown(c.error), c.unknown);
        EXPECT_EQ(writeFailureText(c.error), c.sentence);
        EXPECT_EQ(prefixedWriteFailure("Could not save: ", c.error),
                  c.unknown ? c.sentence : "Could not save: " + c.sentence);
        const WriteFailure failure = writeFailure(c.error, "Couldn\u2019t change access", "Please try again.");
        EXPECT_EQ(failure.outcomeUnknown, c.unknown);
        EXPECT_EQ(failure.title, c.unknown ? kOutcomeUnknownText : "Couldn\u2019t change access");
        EXPECT_EQ(failure.reason, c.unknown ? "" : c.sentence);
    }
}

}  // namespace
}  // namespace qv::app
