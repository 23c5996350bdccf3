#pragma once
// The trip changes a page sends (a merge, a rename, a split): each is a task
// of its own, so a second one never cancels the first. Once one is in, the
// list is read again past the cache before the answer is handed back; a
// failure is said, and one whose answer never came reads the list again once
// the server answers.

#include <QObject>
#include <functional>
#include <string>

#include "app/drives/TripChangeAnswer.h"
#include "app/model/Tasks.h"

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class TripChanges : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> changed;  // the count of changes running moved
        // The list read again past the cache; `then` (may be empty) once it is.
        std::function<void(std::function<void()> then)> reload;
        std::function<void(const QString& message, bool outcomeUnknown)> failed;
    };
    TripChanges(AppModel& model, Hooks hooks, QObject* parent = nullptr);

    // Runs `work` (which returns the trip's new name, or "") on the pool; on
    // success `applied` runs, the list reloads, then `done`.
    void run(std::function<std::string()> work, std::function<void()> applied, TripChangeDone done);
    // From a change's start until its reload ended or it failed.
    int running() const { return running_; }

private:
    AppModel& model_;
    Hooks hooks_;
    int running_ = 0;
    TaskGroup tasks_{this};
};

}  // namespace qv::app::pages
