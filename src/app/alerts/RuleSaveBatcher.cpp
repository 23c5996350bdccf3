#include "app/alerts/RuleSaveBatcher.h"

namespace qv::app::pages {

RuleSaveBatcher::RuleSaveBatcher(Handlers handlers, QObject* parent) : QObject(parent), handlers_(std::move(handlers)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kPauseMs);
    connect(&timer_, &QTimer::timeout, this, &RuleSaveBatcher::send);
}

void RuleSaveBatcher::schedule(const RuleValues& values) {
    runner_.cancel();
    copy_ = values;
    timer_.start();
}

void RuleSaveBatcher::cancel() {
    timer_.stop();
    runner_.cancel();
}

void RuleSaveBatcher::send() {
    runner_.start([save = handlers_.save, copy = copy_] { save(copy); },
                  [saved = handlers_.saved, copy = copy_] {
                      if (saved) saved(copy);
                  },
                  handlers_.failed);
}

}  // namespace qv::app::pages
