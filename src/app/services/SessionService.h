#pragma once
// The sign-in work of the sign-in page and the intro's demo: the server's
// sign-in check, sign-in, sign-up, the password reset mail and the read-only
// demo. Each runs on the task utility and reports on the main thread while
// the owner lives. A new check or sign-in cancels the one still under way
// (only the newest attempt may sign in); each reset mail is its own task.
//
// A request needs a usable server address; without one nothing starts and
// the call answers false, so the caller can say so before it shows itself busy.

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "app/model/Tasks.h"
#include "core/model/User.h"

namespace qv::app {

class SessionService {
public:
    // A session was handed over; the user as the server described it, if it did.
    using SignedIn = std::function<void(std::optional<User>)>;

    explicit SessionService(QObject* owner) : check_(owner), submit_(owner), resets_(owner) {}

    static bool isUsableAddress(const std::string& server);
    // Keeps the address the member typed as this client's server (the
    // store's server setting), once a sign-in there has succeeded.
    static void rememberServer(const std::string& server);
    // What a request without a usable address reports.
    static std::string noServerText();

    // Asks the stored server whether it takes new accounts; `failed` when it
    // did not answer.
    void checkSignIn(std::function<void(std::optional<bool> signupAllowed)> done, std::function<void()> failed);
    // `settled` runs once the attempt ended however it ended: after `done`
    // or `failed`, or alone when the session changed under it.
    bool signIn(const std::string& server, const std::string& email, const std::string& password, SignedIn done,
                TaskFailure failed, TaskSettled settled = {});
    bool signUp(const std::string& server, const std::string& email, const std::string& password,
                const std::string& name, SignedIn done, TaskFailure failed, TaskSettled settled = {});
    // `done` runs whatever the server answered: the member learns nothing
    // about which addresses have an account.
    bool requestPasswordReset(const std::string& server, const std::string& email, std::function<void()> done);
    bool startDemo(const std::string& server, SignedIn done, TaskFailure failed, TaskSettled settled = {});

private:
    TaskRunner check_;
    TaskRunner submit_;  // sign-in, sign-up and the demo: one at a time
    TaskGroup resets_;
};

}  // namespace qv::app
