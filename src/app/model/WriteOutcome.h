#pragma once
// A write that went out and got no answer in time may still be carried out
// by the server (a frozen server works through its queue when it wakes):
// its outcome is unknown, not failed. The member reads that, and the state
// is read again once the server answers.

#include <exception>
#include <functional>
#include <string>

#include "app/model/ErrorText.h"

class QObject;

namespace qv::app {

class AppModel;

inline constexpr const char* kOutcomeUnknownText = "No answer from the server; it may still do it";

// The request was sent and no answer came before the time-out. A request that
// never reached the server (nothing to connect to) is a failure.
bool outcomeUnknown(std::exception_ptr error);

// How a write's failure reads: the unknown outcome above (with the transport's
// words as detail), any other failure as `describeError` words it.
ErrorText describeWriteFailure(std::exception_ptr error, std::string fallback = "Something went wrong.");
std::string writeFailureText(std::exception_ptr error, std::string fallback = "Something went wrong.");

// A failed write as a sheet or a notice tells it: `failedTitle` over the
// reason, or, for an unknown outcome, that sentence alone (nothing failed).
struct WriteFailure {
    std::string title;
    std::string reason;
    bool outcomeUnknown = false;
};
WriteFailure writeFailure(std::exception_ptr error, std::string failedTitle, std::string fallback);
// `prefix` and the reason ("Could not save: …"), or the unknown outcome alone.
std::string prefixedWriteFailure(const std::string& prefix, std::exception_ptr error,
                                 std::string fallback = "Something went wrong.");

// Runs `reread` once, the next time the server answers, while `owner` lives.
void rereadWhenServerAnswers(AppModel& model, QObject* owner, std::function<void()> reread);

}  // namespace qv::app
