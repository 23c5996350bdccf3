#pragma once
// How long the stream waits before it connects again. A connection that was
// live long enough is retried after exactly one second and resets the count;
// every other failure doubles the wait (2, 4, 8, 16, 32, then 60 s), each
// drawn within ±30 % so that many clients do not come back in step.

#include <chrono>
#include <cstdint>
#include <functional>

namespace qv {

class ReconnectPolicy {
public:
    using Seconds = std::chrono::duration<double>;
    // Gives a number in the closed range [0, 1].
    using UnitRandom = std::function<double()>;

    static constexpr int kMaxAttempt = 6;
    static constexpr Seconds kRetrySoonDelay{1.0};
    static constexpr Seconds kMaxBaseDelay{60.0};
    static constexpr double kMinJitter = 0.7;
    static constexpr double kMaxJitter = 1.3;

    // Without a source: 53 random bits from a generator seeded by the system.
    explicit ReconnectPolicy(UnitRandom random = {});

    // The wait after a connection ended; `retrySoon` is the connection's answer.
    Seconds nextDelay(bool retrySoon);

    int attempt() const { return attempt_; }
    void reset() { attempt_ = 0; }

private:
    UnitRandom random_;
    int attempt_ = 0;
};

}  // namespace qv
