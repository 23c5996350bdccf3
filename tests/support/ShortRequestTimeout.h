#pragma once
// Shortens the time-out of the client's requests for one scope, so that a
// request the local server stalls ends unanswered within the test.

#include <chrono>

#include "core/net/RequestTimeout.h"

namespace qv::test {

class ShortRequestTimeout {
public:
    explicit ShortRequestTimeout(std::chrono::milliseconds timeout) { setRequestTimeoutForTesting(timeout); }
    ~ShortRequestTimeout() { setRequestTimeoutForTesting(std::nullopt); }
    ShortRequestTimeout(const ShortRequestTimeout&) = delete;
    ShortRequestTimeout& operator=(const ShortRequestTimeout&) = delete;
};

}  // namespace qv::test
