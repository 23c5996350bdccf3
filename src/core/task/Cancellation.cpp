#include "core/task/Cancellation.h"

#include <utility>

namespace qv {
namespace {

thread_local std::stop_token ambientToken;

}  // namespace

std::stop_token currentStopToken() { return ambientToken; }

bool isCancelled() { return ambientToken.stop_requested(); }

void throwIfCancelled() {
    if (isCancelled()) throw Cancelled();
}

CancellationScope::CancellationScope(std::stop_token token)
    : previous_(std::exchange(ambientToken, std::move(token))) {}

CancellationScope::~CancellationScope() { ambientToken = std::move(previous_); }

}  // namespace qv
