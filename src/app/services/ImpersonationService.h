#pragma once
// Ends an administrator's view of the application as a member.

#include "app/model/Tasks.h"

class QObject;

namespace qv::app {

class AppModel;

class ImpersonationService {
public:
    // The stops run as long as `owner` lives.
    ImpersonationService(AppModel& model, QObject* owner) : model_(model), stops_(owner) {}

    // Asks the server to stop; whatever the answer, the model's start-up step
    // then reloads who is signed in. Each stop is its own task, none cancels
    // another. A failed stop is not reported: the banner simply stays for
    // another try.
    void stop();

private:
    AppModel& model_;
    TaskGroup stops_;
};

}  // namespace qv::app
