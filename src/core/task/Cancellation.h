#pragma once
// Ambient cancellation: the running task's stop token lives in a thread-local
// slot, so that deep layers (the HTTP transfer, loops over pages) can notice
// that the work they serve is no longer wanted without every signature
// carrying a token.

#include <exception>
#include <stop_token>

namespace qv {

// The work was cancelled, or its answer belongs to a session that has ended.
// Callers treat it as silent: nobody is waiting for the result any more.
struct Cancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

// The token of the task running on this thread; a token that can never stop
// when no task installed one.
std::stop_token currentStopToken();
bool isCancelled();
void throwIfCancelled();  // throws Cancelled

// Installs a token for this thread for the life of the scope and restores the
// previous one on exit, so scopes nest. Child work started from a task passes
// `currentStopToken()` into its own scope to inherit the cancellation.
class CancellationScope {
public:
    explicit CancellationScope(std::stop_token token);
    ~CancellationScope();
    CancellationScope(const CancellationScope&) = delete;
    CancellationScope& operator=(const CancellationScope&) = delete;

private:
    std::stop_token previous_;
};

}  // namespace qv
