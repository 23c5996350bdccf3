#pragma once
// Runs work later, cancellably: the pages' debounces and pending commits. The
// window's clock runs on timers of the event loop; tests step a fake one.

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>

class QTimer;

namespace qv::app {

class DelayClock {
public:
    virtual ~DelayClock() = default;
    // Runs `run` after `seconds`; the id cancels it.
    virtual std::uint64_t after(double seconds, std::function<void()> run) = 0;
    virtual void cancel(std::uint64_t id) = 0;
};

// Single-shot timers owned by `owner`'s thread; work still pending when the
// clock goes is dropped.
class TimerDelayClock : public DelayClock {
public:
    explicit TimerDelayClock(QObject* owner) : owner_(owner) {}
    ~TimerDelayClock() override;
    TimerDelayClock(const TimerDelayClock&) = delete;
    TimerDelayClock& operator=(const TimerDelayClock&) = delete;

    std::uint64_t after(double seconds, std::function<void()> run) override;
    void cancel(std::uint64_t id) override;

private:
    QObject* owner_;
    std::uint64_t next_ = 0;
    std::map<std::uint64_t, QTimer*> timers_;
};

}  // namespace qv::app
