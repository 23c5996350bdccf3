#pragma once
// The member's own account, as the settings page acts on it: a pairing code
// for the watch, the virtual-key check with the car maker, and the permanent
// deletion of the account. Each is an action of its own: a later one never
// calls off an earlier one, and answers reach the caller on the main thread
// only while `owner` lives.

#include <QObject>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "app/model/Tasks.h"

namespace qv::app {

class AppModel;

// The title of a deletion's failure, in the card's alert or as a notice.
inline constexpr const char* kAccountNotDeleted = "Account was not deleted";

// A pairing code as the server gave it.
struct PairingCode {
    std::string code;
    std::optional<double> expiresIn;  // seconds; absent: the page's default
};

class SettingsAccountServer {
public:
    SettingsAccountServer(AppModel& model, QObject* owner) : model_(model), owner_(owner), actions_(owner) {}

    // POST "/api/app/watchcode"; `failed` gets the watch page's sentence;
    // `settled` runs after either, or alone when a session change dropped
    // the answer.
    void requestWatchCode(std::function<void(PairingCode)> done, std::function<void(std::string text)> failed,
                          TaskSettled settled = {});
    // Asks the server to check every car's virtual key with the maker, then
    // reloads the car list at once: `done` once the new key states are in;
    // `settled` after `done` or `failed`, or alone for a dropped answer.
    void checkVirtualKeys(std::function<void()> done, TaskFailure failed, TaskSettled settled = {});
    // Deletes the account for good. Success signs out and raises the model's
    // `accountDeletionCompleted` — also when the page is gone by then, when a
    // failure is a notice instead; `settled` after either, or alone for a
    // dropped answer.
    void deleteAccount(std::function<void()> done, TaskFailure failed, TaskSettled settled = {});

private:
    AppModel& model_;
    QObject* owner_;
    TaskGroup actions_;
};

// What the watch page says when no code came: signed out, the demo, the
// error's own description, or a plain "try again".
std::string watchCodeFailureText(std::exception_ptr error);

}  // namespace qv::app
