#pragma once
// Ends an administrator's view of the application as a member.

#include <memory>
#include <vector>

#include "app/model/Tasks.h"

class QObject;

namespace qv::app {

class AppModel;

class ImpersonationService {
public:
    // The stops run as long as `owner` lives.
    ImpersonationService(AppModel& model, QObject* owner) : model_(model), owner_(owner) {}

    // Asks the server to stop; whatever the answer, the model's start-up step
    // then reloads who is signed in. A failed stop is not reported: the
    // banner simply stays for another try.
    void stop();

private:
    AppModel& model_;
    QObject* owner_;
    std::vector<std::unique_ptr<TaskRunner>> stops_;
};

}  // namespace qv::app
