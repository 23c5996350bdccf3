#pragma once
// Who runs, of a program that runs once per member and desktop session: the
// one holding the lock file beside its socket. The lock, not the socket file,
// decides: two starts at the same moment would each find nobody answering,
// remove the other's fresh socket file and both listen. A lock whose program
// has ended (a crash) is taken over, however long that program ran.

#include <QLockFile>
#include <QString>
#include <functional>

namespace qv::startup {

class InstanceLock {
public:
    // The running program takes its lock a moment before it listens: a start
    // that finds the lock held tries to hand its message over for this long.
    static constexpr int kHandOverMs = 3000;

    // The lock of the socket at `socketPath` ("<socket>.lock").
    explicit InstanceLock(const QString& socketPath);

    // Becomes the program that runs; false while another one holds the place.
    bool claim();

    // Calls `attempt` with the milliseconds left until it reaches the running
    // program or the hand-over time is up; whether one reached it.
    static bool handOver(const std::function<bool(int remainingMs)>& attempt);

private:
    QLockFile lock_;
};

}  // namespace qv::startup
