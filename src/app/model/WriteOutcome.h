#pragma once
// What came of a write (a save, a switch, a command), told one way wherever
// it was made. A write that went out and got no answer in time may still be
// carried out by the server (a frozen server works through its queue when it
// wakes): its outcome is unknown, not failed. The member reads that beside
// the control, and the state is read again once the server answers.
//
//   const WriteOutcome outcome = settleWrite(model, this, error, [this] { load(); });
//   note_->setText(outcome.line("Could not save: "));

#include <exception>
#include <functional>
#include <string>

#include "app/model/ErrorText.h"

class QObject;

namespace qv::app {

class AppModel;

inline constexpr const char* kOutcomeUnknownText = "No answer from the server; it may still do it";

struct WriteOutcome {
    enum class Kind {
        done,     // the server took it
        failed,   // the server or the network said no; nothing was done
        unknown,  // it went out and the server's answer never came
    };
    Kind kind = Kind::done;
    // A failure's words; for an unknown outcome the sentence above with the
    // transport's words as detail; nothing when done.
    ErrorText text;

    // The outcome of a write that threw `error` (none: done). Unknown is the
    // transport's flag for a request sent and unanswered, or a gateway's
    // 502-504 in front of the server; a request that never reached the
    // server failed.
    static WriteOutcome of(std::exception_ptr error, std::string fallback = "Something went wrong.");

    bool unknown() const { return kind == Kind::unknown; }
    bool failed() const { return kind == Kind::failed; }
    // One line: `failedPrefix` and the reason ("Could not save: …") for a
    // failure, the unknown sentence alone (nothing failed).
    std::string line(const std::string& failedPrefix = {}) const;
    // A titled notice: `failedTitle` over `reason()`, or the unknown
    // sentence alone as its title.
    std::string title(const std::string& failedTitle) const;
    std::string reason() const;
};

// Whether a write that threw `error` may still be carried out.
bool outcomeUnknown(std::exception_ptr error);

// Runs `reread` once, the next time the server itself answers, while `owner`
// lives.
void rereadWhenServerAnswers(AppModel& model, QObject* owner, std::function<void()> reread);

// The rule in one step: the outcome of a write that threw `error`, with
// `reread` armed for the server's next answer when the outcome is unknown.
WriteOutcome settleWrite(AppModel& model, QObject* owner, std::exception_ptr error, std::function<void()> reread,
                         std::string fallback = "Something went wrong.");

}  // namespace qv::app
