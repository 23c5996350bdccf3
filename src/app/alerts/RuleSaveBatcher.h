#pragma once
// The rule list's save: every edit hands over the whole map of values; the
// map goes to the server 0.4 s after the last edit. One save is on its way at
// a time: an edit made meanwhile starts the pause again, and the newer map
// follows once the server answered the one on its way, so an older map can
// never arrive after a newer one. Only the newest save's outcome is told;
// every success is applied.

#include <QObject>
#include <QTimer>
#include <exception>
#include <functional>

#include "app/alerts/RuleEditing.h"
#include "app/model/Tasks.h"

namespace qv::app::pages {

class RuleSaveBatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 400;

    struct Handlers {
        std::function<void(const RuleValues&)> save;  // on the pool; throws on failure
        // Main thread. `newest`: no later map is waiting to go.
        std::function<void(const RuleValues&, bool newest)> saved;
        std::function<void(std::exception_ptr)> failed;  // the newest save's failure only
    };
    explicit RuleSaveBatcher(Handlers handlers, QObject* parent = nullptr);

    // Keeps a copy of `values` for the save that follows the pause.
    void schedule(const RuleValues& values);
    // Drops a waiting save and calls off the one on its way, without a word
    // (a plan switch replaces them).
    void cancel();
    bool waiting() const { return timer_.isActive() || queued_; }
    bool saving() const { return runner_.isRunning(); }

private:
    void send();
    void ended();

    Handlers handlers_;
    QTimer timer_;
    RuleValues copy_;
    bool queued_ = false;      // the pause ended while a save was on its way
    TaskRunner runner_{this};  // never restarted while running: saves wait for each other
};

}  // namespace qv::app::pages
