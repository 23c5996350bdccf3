#pragma once
// The one owner of the account's settings on the server. It holds them as
// last loaded (from the car list's summary, or read on their own), saves
// changes as actions of its own, takes each answer in once — into what it
// holds, into the car list's settings and into the device keys that mirror
// the notification settings for the alert gate of every program — and
// announces which families of settings changed.
//
// Filling never echoes: settings taken in from the server are not sent back.
// A control that shows a setting and saves its changes asks `shouldSave`
// first, which tells the member's change from the control being filled.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/model/SnoozeHold.h"
#include "app/model/Tasks.h"
#include "core/model/Lenient.h"
#include "core/model/ServerSettings.h"
#include "core/store/Preferences.h"

namespace qv::app {

class AppModel;

struct PlanSwitch {
    std::map<std::string, JSONValue> rules;
    std::string plan;
};

class AccountSettings : public QObject {
    Q_OBJECT
public:
    // The groups of settings that their readers listen to apart.
    enum class Family { notifications, units, assistant, polling, appearance };

    using Patch = std::map<std::string, JSONValue>;
    using Failed = std::function<void(std::exception_ptr error)>;

    explicit AccountSettings(AppModel& model);

    const std::optional<ServerSettings>& settings() const { return settings_; }
    // The family a server key belongs to; absent for the others.
    static std::optional<Family> familyOf(std::string_view key);

    // Takes in settings as loaded from the server: held, mirrored, announced.
    void fill(const ServerSettings& loaded);
    // Reads them again from the server and fills; `done` when it landed.
    void reload(QObject* guard = nullptr, std::function<void()> done = {}, Failed failed = {});

    // Whether a control's change of `key` to `value` is to be saved: false
    // when it only repeats what the last filling wrote into the control.
    // Takes out the filling's record of the key.
    bool shouldSave(const std::string& key, const JSONValue& value);

    // Actions, each its own task that no later one calls off; the answer is
    // taken in once. `done` and `failed` run on the main thread while
    // `guard` lives (no guard: while this lives); so does `settled`, once
    // however the action ended (also when a session change dropped its answer).
    void save(Patch patch, QObject* guard = nullptr, std::function<void()> done = {}, Failed failed = {},
              TaskSettled settled = {});
    void switchPlan(const std::string& plan, QObject* guard = nullptr,
                    std::function<void(const PlanSwitch& result)> done = {}, Failed failed = {});
    // Ends the car's snooze. Answers may come back in any order: each is laid
    // under the later requests of this program. A second resume of the car
    // while one is on its way is the same resume (false, nothing started).
    bool resumeSnooze(const std::string& vin, QObject* guard = nullptr, std::function<void()> done = {},
                      Failed failed = {});
    // The rules as a save of them answered (the rules page batches its own saves).
    void takeInRules(const Patch& rules);

    // The program's snoozes: every request of them (the notifications'
    // snoozes, the resumes here) goes through it, and each answer lands in
    // the settings held here.
    SnoozeHold& snoozeHold() { return snoozes_; }

    int actionsUnderWay() const { return actions_.runningCount(); }

    // The device keys that mirror the notification settings, from settings
    // as loaded (none: signed out, the defaults); the one place they are
    // written from the server's values.
    static void mirrorDeviceKeys(prefs::Edit& edit, const ServerSettings* settings);
    // Whether the server can reach the push service, as its device list said:
    // kept on the device for the alerts.
    static void mirrorPushServerReady(bool ready);

signals:
    // A reload landed, whether or not anything changed.
    void reloaded();
    void notificationsChanged();
    void unitsChanged();
    void assistantChanged();
    void pollingChanged();
    void appearanceChanged();

private:
    // The one way in: the held settings change, the car list takes the
    // change, the mirrors are written, the families that changed are told.
    void takeIn(const std::function<void(ServerSettings&)>& change);
    void replace(std::optional<ServerSettings> next, bool intoCarList);
    void announce(const std::optional<ServerSettings>& before, const std::optional<ServerSettings>& after);
    void recordEchoes(const std::optional<ServerSettings>& before, const ServerSettings& after);
    void followCarList();
    template <class T>
    void startAction(std::string key, QObject* guard, std::function<T()> work,
                     std::function<void(const T&)> takeInAnswer, std::function<void(const T&)> done, Failed failed,
                     Failed takeInFailure = {}, TaskSettled settled = {});

    AppModel& model_;
    std::optional<ServerSettings> settings_;
    // Per echoed key, the text of the value the last filling brought.
    std::map<std::string, std::string> echoes_;
    SnoozeHold snoozes_;
    std::uint64_t lastAction_ = 0;
    TaskGroup actions_{this};
};

}  // namespace qv::app
