// The live event stream: one connection at a time while signed in and
// active, reconnected as the stream's `ReconnectPolicy` says (after 1 s when
// it had lasted, else with a growing back-off); a 401 confirmed by the
// sign-in check signs the session out.

#include <QTimer>

#include "app/handback/WindowThread.h"
#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"
#include "app/model/StreamInbox.h"
#include "core/model/Account.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/task/Cancellation.h"

namespace qv::app {

namespace {

// At most one batch per frame: the pages redraw no faster than that.
constexpr qint64 kStreamDrainIntervalMs = 16;

struct ConnectionOutcome {
    bool retrySoon = false;
    bool signedOut = false;  // a 401 that the sign-in check confirmed
};

}  // namespace

void AppModel::startStream() {
    if (holdUntilFirstFrame(this, [this] { startStream(); })) return;
    if (!Store::isSignedIn() || !sceneActive_) {
        setStreamLive(false);
        return;
    }
    if (sseTask_) return;
    ++streamGeneration_;
    emit streamGenerationChanged();
    sseTask_ = true;
    streamReconnect_.reset();
    streamLoop(streamGeneration_);
}

void AppModel::stopStream() {
    if (streamLive_) streamConfirmedAt_ = now();
    sseTask_ = false;
    delete streamDelayTimer_;
    streamDelayTimer_ = nullptr;
    streamRunner_.cancel();
    setStreamLive(false);
}

void AppModel::streamLoop(int generation) {
    if (generation != streamGeneration_ || !sseTask_) return;
    if (!Store::isSignedIn() || !sceneActive_) {
        sseTask_ = false;
        return;
    }
    const auto sessionKey = Store::sessionKey();
    QPointer<AppModel> self(this);
    std::shared_ptr<StreamSource> source = streamSource_;
    std::function<double()> clock = clock_ ? clock_ : [] { return nowSince1970(); };
    const double liveLongEnough = timing_.streamLiveLongEnough;
    auto inbox = std::make_shared<StreamInbox>();
    streamRunner_.start(
        [self, source, sessionKey, generation, clock, liveLongEnough, inbox] {
            ConnectionOutcome outcome;
            if (!source) return outcome;
            std::optional<double> connectedAt;
            bool stoppedForSession = false;
            StreamCallbacks callbacks;
            callbacks.opened = [&] {
                if (isCancelled() || Store::sessionKey() != sessionKey || !self) return false;
                connectedAt = clock();
                handback::onWindowThread([self, generation] {
                    if (!self || self->streamGeneration_ != generation || !self->sseTask_) return;
                    self->streamConfirmedAt_ = self->now();
                    self->setStreamLive(true);
                });
                return true;
            };
            callbacks.message = [&](const std::string& eventName, std::string_view data) {
                // The connection itself ends when the session changes.
                if (isCancelled()) {
                    stoppedForSession = true;
                    return false;
                }
                if (!self) return false;
                // Read here, merged there: the main thread only ever sees finished messages.
                if (inbox->put(readStreamUpdate(eventName, data)))
                    handback::onWindowThread([self, inbox, generation] {
                        if (self) self->drainStream(inbox, generation);
                    });
                return true;
            };
            const int status = source->connect(callbacks);
            if (Store::sessionKey() != sessionKey) stoppedForSession = true;
            if (status == 401) {
                try {
                    const AuthState state = fetchAuthState(API::main());
                    outcome.signedOut = state.authed.has_value() && !*state.authed;
                } catch (...) {
                }
                return outcome;
            }
            if (status != 200 || !connectedAt) return outcome;
            outcome.retrySoon = stoppedForSession || clock() - *connectedAt > liveLongEnough;
            return outcome;
        },
        [this, generation, sessionKey](ConnectionOutcome outcome) {
            // A stale 401 from an older session never signs out a newer one.
            if (outcome.signedOut && Store::sessionKey() == sessionKey) endSessionByServer();
            streamConnectionEnded(generation, outcome.retrySoon);
        },
        [this, generation](std::exception_ptr) { streamConnectionEnded(generation, false); });
}

void AppModel::drainStream(const std::shared_ptr<StreamInbox>& inbox, int generation) {
    const qint64 sinceLast = lastStreamDrain_.isValid() ? lastStreamDrain_.elapsed() : kStreamDrainIntervalMs;
    if (sinceLast < kStreamDrainIntervalMs) {
        // Too soon after the last batch: take this one, and whatever joins it, a little later.
        QTimer::singleShot(kStreamDrainIntervalMs - sinceLast, this,
                           [this, inbox, generation] { drainStream(inbox, generation); });
        return;
    }
    lastStreamDrain_.start();
    std::vector<StreamUpdate> batch = inbox->take();
    if (generation != streamGeneration_ || !sseTask_) return;
    noteServerAnswered();
    applyStreamBatch(std::move(batch));
}

void AppModel::streamConnectionEnded(int generation, bool retrySoon) {
    if (generation != streamGeneration_ || !sseTask_) return;
    if (streamLive_) streamConfirmedAt_ = now();
    setStreamLive(false);
    if (!sceneActive_) {
        sseTask_ = false;
        return;
    }
    const double delay = streamReconnect_.nextDelay(retrySoon).count();
    scheduleStreamConnection(generation,
                             timing_.streamDelay ? timing_.streamDelay(retrySoon, streamReconnect_.attempt()) : delay);
}

void AppModel::scheduleStreamConnection(int generation, double delaySeconds) {
    delete streamDelayTimer_;
    streamDelayTimer_ = new QTimer(this);
    streamDelayTimer_->setSingleShot(true);
    streamDelayTimer_->setTimerType(Qt::PreciseTimer);
    connect(streamDelayTimer_, &QTimer::timeout, this, [this, generation] {
        streamDelayTimer_->deleteLater();
        streamDelayTimer_ = nullptr;
        streamLoop(generation);
    });
    streamDelayTimer_->start(static_cast<int>(delaySeconds * 1000));
}

}  // namespace qv::app
