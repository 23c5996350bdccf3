#include "app/mapview/PulseLoop.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace qv::design {
namespace {
constexpr int kSampleMs = 4;
}

// The beat every loop steps on: one timer, armed for the earliest beat a
// running loop waits for. A wake steps every loop due by then, on the beat
// it woke for (a late wake, on a busy machine, steps them on the beat it
// reached), so their repaints fall in one pass of the window.
class PulseBeat : public QObject {
public:
    static PulseBeat& shared() {
        static auto* beat = new PulseBeat;  // lives as long as the application's loop
        return *beat;
    }

    double nowMs() const { return double(clock_.nsecsElapsed()) / 1e6; }
    qint64 beatAt(double ms) const { return qint64(std::floor(ms / PulseLoop::kBeatMs)); }
    static double beatMs(qint64 beat) { return double(beat) * PulseLoop::kBeatMs; }

    void wait(PulseLoop* loop) {
        if (std::find(waiting_.begin(), waiting_.end(), loop) == waiting_.end()) waiting_.push_back(loop);
        arm();
    }
    void forget(PulseLoop* loop) {
        std::erase(waiting_, loop);
        arm();
    }
    qint64 wakes() const { return wakes_; }

private:
    PulseBeat() {
        clock_.start();
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &PulseBeat::wake);
    }

    qint64 earliest() const {
        return (*std::min_element(waiting_.begin(), waiting_.end(),
                                  [](const PulseLoop* a, const PulseLoop* b) { return a->dueBeat_ < b->dueBeat_; }))
            ->dueBeat_;
    }

    // The beat the next wake steps on: the earliest due, or the one after it
    // when another loop is due then. Each repaint is a pass of the whole
    // window; a frame a beat late lets two loops share one pass, and no loop
    // waits longer, since its next frame counts from the beat it stepped on.
    qint64 wakeBeat() const {
        const qint64 first = earliest();
        const bool nextTaken = std::any_of(waiting_.begin(), waiting_.end(),
                                           [first](const PulseLoop* loop) { return loop->dueBeat_ == first + 1; });
        return nextTaken ? first + 1 : first;
    }

    void arm() {
        if (waiting_.empty()) {
            timer_.stop();
            return;
        }
        wakeFor_ = wakeBeat();
        timer_.start(std::max(0, int(std::ceil(beatMs(wakeFor_) - nowMs()))));
    }

    void wake() {
        if (waiting_.empty()) return;
        ++wakes_;
        const qint64 beat = std::max(beatAt(nowMs()), wakeFor_);
        // A loop stepped here may stop itself or another one.
        std::vector<PulseLoop*> due;
        std::copy_if(waiting_.begin(), waiting_.end(), std::back_inserter(due),
                     [beat](const PulseLoop* loop) { return loop->dueBeat_ <= beat; });
        for (PulseLoop* loop : due)
            if (std::find(waiting_.begin(), waiting_.end(), loop) != waiting_.end())
                loop->stepAt(beat, beatMs(beat - loop->originBeat_));
        arm();
    }

    QElapsedTimer clock_;
    QTimer timer_;
    std::vector<PulseLoop*> waiting_;
    qint64 wakeFor_ = 0;
    qint64 wakes_ = 0;
};

PulseLoop::PulseLoop(QObject* parent) : QObject(parent) {}

PulseLoop::~PulseLoop() {
    if (live_) PulseBeat::shared().forget(this);
}

void PulseLoop::start() {
    if (running()) return;
    // The curve is never started: it only turns the loop's time into its
    // value (and says nothing when that time is the one it last had).
    const int duration = std::max(1, curve_.duration());
    samples_.clear();
    if (visibleStep_ > 0)
        for (int ms = 0; ms < duration; ms += kSampleMs) samples_.push_back(valueAt(ms));
    // The loop's time runs from the beat just gone; its first frame is now.
    PulseBeat& beat = PulseBeat::shared();
    const double now = beat.nowMs();
    originBeat_ = beat.beatAt(now);
    live_ = true;
    stepAt(originBeat_, now - PulseBeat::beatMs(originBeat_));
}

void PulseLoop::stop() {
    live_ = false;
    PulseBeat::shared().forget(this);
}

void PulseLoop::stepForTesting() { stepAt(dueBeat_, PulseBeat::beatMs(dueBeat_ - originBeat_)); }

qint64 PulseLoop::beatWakesForTesting() { return PulseBeat::shared().wakes(); }

int PulseLoop::frameIntervalMs() const { return int(std::lround(PulseBeat::beatMs(dueBeat_ - frameBeat_))); }

double PulseLoop::valueAt(int ms) {
    curve_.setCurrentTime(ms);
    return curve_.currentValue().toDouble();
}

double PulseLoop::msToVisibleChange(int from, double value) {
    if (samples_.empty()) return kBeatMs;
    const int duration = std::max(1, curve_.duration());
    for (int ahead = kSampleMs; ahead < duration; ahead += kSampleMs) {
        const double later = samples_[std::size_t((from + ahead) % duration / kSampleMs) % samples_.size()];
        if (std::abs(later - value) >= visibleStep_) return ahead;
    }
    return duration;  // a loop that hardly moves: a frame a loop
}

void PulseLoop::stepAt(qint64 beat, double loopMs) {
    const int duration = std::max(1, curve_.duration());
    const int now = int(std::lround(loopMs)) % duration;
    const double value = valueAt(now);
    frameBeat_ = beat;
    emit valueChanged(value);
    if (!live_) return;  // a listener stopped it
    // The beat nearest the moment the value has moved by a visible step, and
    // never this one again.
    const double at = loopMs + msToVisibleChange(now, value);
    dueBeat_ = std::max(beat + 1, originBeat_ + qint64(std::lround(at / kBeatMs)));
    PulseBeat::shared().wait(this);
}

}  // namespace qv::design
