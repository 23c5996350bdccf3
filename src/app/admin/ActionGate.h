#pragma once
// An operations page's one action at a time, kept in the model's actions so
// that it outlives the page: while it runs the page's content is disabled,
// and when an action an earlier visit started ends, the page reads its status
// again (what it shows predates that action).

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

namespace qv::app {
class TaskGroup;
}

namespace qv::design {
class QVBtn;
}

namespace qv::app::pages {

class ActionGate : public QObject {
    Q_OBJECT
public:
    // `enable` sets the content's state; `reload` reads the page's status.
    ActionGate(TaskGroup& actions, std::string key, std::function<void(bool enabled)> enable,
               std::function<void()> reload, QObject* owner);
    const std::string& key() const { return key_; }
    bool busy() const;
    // The running action is this visit's own, started by `control` (a name
    // the page gives its button): its end reloads nothing.
    void startedHere(const std::string& control = {});
    // Sets the content's state as the action stands now.
    void apply() const { enable_(!busy()); }
    // The action `control` starts is running (also one an earlier visit started).
    bool runs(const std::string& control) const;
    // `button` starts `control`: it spins while that action runs, in the
    // disabled content too, so that the member sees what is under way.
    void showsRunning(design::QVBtn* button, const std::string& control);

private:
    void follow();
    void markButtons();

    TaskGroup& actions_;
    std::string key_;
    std::function<void(bool enabled)> enable_;
    std::function<void()> reload_;
    bool shownBusy_ = false;
    bool startedHere_ = false;
    std::vector<std::pair<QPointer<design::QVBtn>, std::string>> buttons_;
};

}  // namespace qv::app::pages
