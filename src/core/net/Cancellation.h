#pragma once
// Ambient cancellation: the running task's stop token lives in a thread-local
// slot, so deep layers (the HTTP transfer, paging loops) can stop without
// every signature carrying a token.

#include <exception>
#include <stop_token>

namespace qv {

// Thrown where a task notices it was cancelled; callers treat it as silent.
struct Cancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

// Installs a token for this thread for the scope's lifetime.
class CancellationScope {
public:
    explicit CancellationScope(std::stop_token token);
    ~CancellationScope();
    CancellationScope(const CancellationScope&) = delete;
    CancellationScope& operator=(const CancellationScope&) = delete;

private:
    std::stop_token previous_;
};

std::stop_token currentStopToken();
bool isCancelled();
void throwIfCancelled();

}  // namespace qv
