// The texts of failed calls, as the member reads them: a sentence first, the
// library's or the server's own words as the detail.

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "app/model/ErrorText.h"
#include "core/json/Json.h"
#include "core/net/APIError.h"

namespace qv::app {
namespace {

TEST(ErrorText, SentenceAndDetailOfEachKindOfFailure) {
    struct Case {
        const char* what;
        std::exception_ptr error;
        ErrorText expected;
        bool noAnswer;
    };
    const Case cases[] = {
        {"server's own words",
         std::make_exception_ptr(APIError::http(409, std::string("Car is asleep"))),
         {"Car is asleep", "HTTP 409"},
         false},
        {"server error without words",
         std::make_exception_ptr(APIError::http(503)),
         {"Server error (HTTP 503)", ""},
         false},
        // the malformed sign-in answer: status 0 is no HTTP status to show
        {"no status",
         std::make_exception_ptr(APIError::http(0, std::string("Invalid authentication response"))),
         {"Invalid authentication response", ""},
         false},
        {"signed out",
         std::make_exception_ptr(APIError::unauthorized()),
         {"Signed out \u2014 sign in again.", ""},
         false},
        {"no server", std::make_exception_ptr(APIError::notConfigured()), {"No server configured yet.", ""}, false},
        {"time-out",
         std::make_exception_ptr(
             TransportError(CURLE_OPERATION_TIMEDOUT, "Operation too slow. Less than 1 bytes/sec transferred")),
         {"The server stopped answering.", "Operation too slow. Less than 1 bytes/sec transferred"},
         true},
        {"refused",
         std::make_exception_ptr(TransportError(CURLE_COULDNT_CONNECT, "Couldn't connect to server")),
         {"The server can't be reached.", "Couldn't connect to server"},
         true},
        {"dropped",
         std::make_exception_ptr(TransportError(CURLE_GOT_NOTHING, "Empty reply from server")),
         {"The connection to the server broke.", "Empty reply from server"},
         true},
        {"certificate",
         std::make_exception_ptr(TransportError(CURLE_PEER_FAILED_VERIFICATION, "SSL certificate problem")),
         {"The connection isn't secure.", "SSL certificate problem"},
         true},
        {"garbage",
         std::make_exception_ptr(DecodeError("invalid JSON")),
         {"The server's answer couldn't be read.", "invalid JSON"},
         false},
        {"plain exception", std::make_exception_ptr(std::runtime_error("Disk full")), {"Disk full", ""}, false},
        {"not an exception", std::make_exception_ptr(42), {"Something went wrong.", ""}, false},
        {"nothing at all", nullptr, {"Something went wrong.", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describeError(c.error), c.expected);
        EXPECT_EQ(describeFailure(c.error), c.expected.sentence);  // a technical text never stands alone
        EXPECT_EQ(isNoAnswer(c.error), c.noAnswer);
    }
    EXPECT_EQ(errorDescription(std::make_exception_ptr(42), "The command could not be sent."),
              "The command could not be sent.");
}

}  // namespace
}  // namespace qv::app
