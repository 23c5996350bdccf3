// What came of a write and how it reads: failed, done, or unknown (it went
// out and no answer came, or a gateway in front of the server answered for
// it), and the re-read an unknown outcome arms for the server's next answer.

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "app/model/AppModel.h"
#include "app/model/WriteOutcome.h"
#include "core/json/Json.h"
#include "core/net/APIError.h"
#include "support/TestHome.h"

namespace qv::app {
namespace {

TEST(WriteOutcome, EachEndOfAWriteReadsOneWayAndOnlyAnUnknownOneRereads) {
    using Kind = WriteOutcome::Kind;
    struct Case {
        const char* what;
        std::exception_ptr error;
        Kind kind;
        std::string sentence;
    };
    const Case cases[] = {
        {"the server took it", nullptr, Kind::done, ""},
        {"sent, then no answer in time",
         std::make_exception_ptr(TransportError::timedOut(true, "Operation timed out after 60001 ms")), Kind::unknown,
         kOutcomeUnknownText},
        // The words of a time-out say nothing: its flag tells.
        {"a time-out worded as a stopped server, never sent",
         std::make_exception_ptr(TransportError(CURLE_OPERATION_TIMEDOUT, TransportError::kStoppedAnswering, "x")),
         Kind::failed, TransportError::kStoppedAnswering},
        // The connection never stood: nothing reached the server.
        {"timed out while connecting", std::make_exception_ptr(TransportError::timedOut(false, "connect")),
         Kind::failed, TransportError::kUnreachable},
        {"nothing to connect to", std::make_exception_ptr(TransportError(CURLE_COULDNT_CONNECT, "refused")),
         Kind::failed, TransportError::kUnreachable},
        // A proxy gave up waiting for the server, which may have it in hand.
        {"a proxy's 504", std::make_exception_ptr(APIError::gateway(504, "HTTP/1.1 504 Gateway Timeout")),
         Kind::unknown, kOutcomeUnknownText},
        {"the server's own 504", std::make_exception_ptr(APIError::http(504, std::string("The car didn't answer."))),
         Kind::failed, "The car didn't answer."},
        {"the server's refusal", std::make_exception_ptr(APIError::http(503, std::string("Server is restarting"))),
         Kind::failed, "Server is restarting"},
        {"an unreadable answer", std::make_exception_ptr(DecodeError("bad")), Kind::failed,
         "The server's answer couldn't be read."},
    };
    qv::test::TestHome home;
    AppModel model;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto owner = std::make_unique<QObject>();
        int rereads = 0;
        const WriteOutcome outcome = settleWrite(model, owner.get(), c.error, [&] { ++rereads; });
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.unknown(), outcomeUnknown(c.error));
        EXPECT_EQ(outcome.text.sentence, c.sentence);
        EXPECT_EQ(outcome.line("Could not save: "),
                  c.kind == Kind::failed ? "Could not save: " + c.sentence : c.sentence);
        EXPECT_EQ(outcome.title("Couldn\u2019t change access"),
                  c.kind == Kind::unknown ? kOutcomeUnknownText : "Couldn\u2019t change access");
        EXPECT_EQ(outcome.reason(), c.kind == Kind::failed ? c.sentence : "");

        EXPECT_EQ(rereads, 0) << "nothing is read before the server answers";
        model.noteServerAnswered();
        model.noteServerAnswered();
        EXPECT_EQ(rereads, c.kind == Kind::unknown ? 1 : 0) << "once, and only where the outcome is unknown";
    }
    // An owner that went takes its re-read with it.
    auto owner = std::make_unique<QObject>();
    int rereads = 0;
    settleWrite(model, owner.get(), std::make_exception_ptr(TransportError::timedOut(true, "x")), [&] { ++rereads; });
    owner.reset();
    model.noteServerAnswered();
    EXPECT_EQ(rereads, 0);
}

}  // namespace
}  // namespace qv::app
