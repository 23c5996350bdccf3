#pragma once
// The rule list's save: every edit hands over the whole map of values; the
// map goes to the server once, 0.4 s after the last edit. An edit made while
// a save is on its way cancels that save (its outcome is never reported) and
// starts the pause again.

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
        std::function<void(const RuleValues&)> save;   // on the pool; throws on failure
        std::function<void(const RuleValues&)> saved;  // main thread
        std::function<void(std::exception_ptr)> failed;
    };
    explicit RuleSaveBatcher(Handlers handlers, QObject* parent = nullptr);

    // Keeps a copy of `values` for the save that follows the pause.
    void schedule(const RuleValues& values);
    // Drops a waiting or running save without a word (a plan switch replaces it).
    void cancel();
    bool waiting() const { return timer_.isActive(); }
    bool saving() const { return runner_.isRunning(); }

private:
    void send();

    Handlers handlers_;
    QTimer timer_;
    RuleValues copy_;
    TaskRunner runner_{this};
};

}  // namespace qv::app::pages
