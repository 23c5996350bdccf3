#include "app/controls/AmpsDebounce.h"

#include <cmath>

namespace qv::app::pages {

namespace {
constexpr double kSameCurrent = 0.5;
}

AmpsDebounce::~AmpsDebounce() {
    if (waiting_) clock_.cancel(*waiting_);
    if (resync_) clock_.cancel(*resync_);
}

void AmpsDebounce::commit(double amps) {
    if (waiting_) clock_.cancel(*waiting_);
    waiting_.reset();
    const auto car = hooks_.carAmps();
    if (car && std::abs(*car - amps) < kSameCurrent) return;
    waiting_ = clock_.after(kSettleSeconds, [this, amps] {
        waiting_.reset();
        hooks_.send(amps);
        if (resync_) clock_.cancel(*resync_);
        resync_ = clock_.after(kResyncSeconds, [this] {
            resync_.reset();
            if (waiting_) return;
            if (const auto reported = hooks_.carAmps()) hooks_.resync(*reported);
        });
    });
}

}  // namespace qv::app::pages
