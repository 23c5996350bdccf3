#include "core/net/Cancellation.h"

namespace qv {
namespace {
thread_local std::stop_token currentToken;
}

CancellationScope::CancellationScope(std::stop_token token) : previous_(std::move(currentToken)) {
    currentToken = std::move(token);
}

CancellationScope::~CancellationScope() { currentToken = std::move(previous_); }

std::stop_token currentStopToken() { return currentToken; }
bool isCancelled() { return currentToken.stop_requested(); }

void throwIfCancelled() {
    if (isCancelled()) throw Cancelled();
}

}  // namespace qv
