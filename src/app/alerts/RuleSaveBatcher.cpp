#include "app/alerts/RuleSaveBatcher.h"

namespace qv::app::pages {

RuleSaveBatcher::RuleSaveBatcher(Handlers handlers, QObject* parent) : QObject(parent), handlers_(std::move(handlers)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kPauseMs);
    connect(&timer_, &QTimer::timeout, this, &RuleSaveBatcher::send);
}

void RuleSaveBatcher::schedule(const RuleValues& values) {
    copy_ = values;
    timer_.start();
}

void RuleSaveBatcher::cancel() {
    timer_.stop();
    queued_ = false;
    runner_.cancel();
}

void RuleSaveBatcher::send() {
    if (runner_.isRunning()) {
        queued_ = true;  // goes once the server answered the save on its way
        return;
    }
    runner_.start([save = handlers_.save, copy = copy_] { save(copy); },
                  [this, copy = copy_] {
                      const bool newest = !waiting();
                      if (handlers_.saved) handlers_.saved(copy, newest);
                      ended();
                  },
                  [this](std::exception_ptr error) {
                      // A later map carries this one's edits too: only its outcome counts.
                      if (!waiting() && handlers_.failed) handlers_.failed(error);
                      ended();
                  });
}

void RuleSaveBatcher::ended() {
    if (!queued_) return;
    queued_ = false;
    send();
}

}  // namespace qv::app::pages
