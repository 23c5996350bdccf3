#pragma once
// The time-out that every request `API::makeRequest` builds carries: without
// data for this long, the request ends unanswered. Tests shorten it, so that
// a server that stops answering can be met within a test's time.

#include <chrono>
#include <optional>

namespace qv {

std::chrono::milliseconds requestTimeout();
// None: the client's own 60 s.
void setRequestTimeoutForTesting(std::optional<std::chrono::milliseconds> timeout);

}  // namespace qv
