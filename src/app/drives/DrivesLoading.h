#pragma once
// The drives page's loads: the list of the period shown as it arrives, the
// worker that reads it, whoever waits for it, and the fixed list shown in
// place of loads (the gallery's pictures).

#include <QObject>
#include <functional>
#include <vector>

#include "app/model/DriveLoad.h"
#include "app/model/Tasks.h"

namespace qv::app::pages {

class DrivesLoading : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<DriveRange()> range;  // the period shown now
        std::function<void()> began;        // a new period's list: its rows and picks start over
        std::function<void()> changed;      // what the page shows is to be redone now
        std::function<void()> arrived;      // a page of drives came in; more may follow at once
    };
    explicit DrivesLoading(Hooks hooks, QObject* parent = nullptr);

    void load(bool force, std::function<void()> done = {});
    void present(const std::vector<Drive>& drives, bool failed);
    void presentLoading();
    const DriveLoadState& state() const { return state_; }

private:
    void finishLoadWaiters();

    Hooks hooks_;
    DriveLoadState state_;
    bool presented_ = false;  // showing a fixed state: no loads
    // Whoever waits for the list: a restarted load takes over the waiters of
    // the one it cancelled.
    std::vector<std::function<void()>> loadWaiters_;
    TaskRunner loader_{this};
};

}  // namespace qv::app::pages
