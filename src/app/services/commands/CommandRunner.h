#pragma once
// The one road of car commands in this program. Every caller — the Controls
// page, the dashboard's cards and quick controls, the search palette, a link,
// and whatever else wants a car to act (an intent, a widget, the assistant) —
// hands a `CarCommand` to the model's runner:
//
//   auto& runner = CommandRunner::of(model);
//   runner.run(carCommand(vin, "door_lock", {}, "Lock"), CommandCaller::quiet, this,
//              [](const CommandOutcome& outcome) { speak(outcome); });
//
// The runner checks the rules first (`CommandRules.h`: nothing leaves for a
// refused command), runs one send per car and command at a time on the task
// utility (the same command with other arguments is a run of its own, so a
// new value is never dropped), tells whoever listens which car is busy, has
// the model reload the car afterwards when the command asks for it, and
// posts the notice the caller's texts give (`CommandTexts.h`). The run
// belongs to the model, not to the caller: it ends after a palette has
// closed or a page has gone, and `finished` is then skipped. Main thread only.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/model/Tasks.h"
#include "app/services/commands/CarCommand.h"
#include "app/services/commands/CommandRules.h"
#include "app/services/commands/CommandTexts.h"

namespace qv {
class API;
}

namespace qv::app {
class AppModel;
}

namespace qv::app::commands {

class CommandRunner : public QObject {
    Q_OBJECT
public:
    // The model's one runner, made on first use as the model's child: every
    // caller of the program shares its busy state and its one-run rule.
    static CommandRunner& of(AppModel& model);

    // What `run` did at once.
    enum class Start {
        started,         // the outcome follows
        alreadyRunning,  // the same command to the same car with the same arguments still runs
        refused,         // the rules refused it (the caller's notice, if any, is posted)
        unknownCar,      // the VIN is not a car of the account: nothing happens
    };
    using Finished = std::function<void(const CommandOutcome&)>;

    // Runs `command` for its car. `finished` runs on the main thread once the
    // run has ended (after the refresh, when asked), unless `receiver` was
    // given and is gone by then; never for a run that did not start.
    Start run(const CarCommand& command, CommandCaller caller, QObject* receiver = nullptr, Finished finished = {});

    // The rules for this car as the model holds the account now.
    std::optional<Refusal> refusalFor(const std::string& vin, const std::optional<std::string>& scope = {}) const;

    // Whether any run for the car (or that named run: a command's name,
    // "antimold") is under way.
    bool isBusy(const std::string& vin) const;
    bool isBusy(const std::string& vin, const std::string& busyName) const;

    // Blocking, for a worker: sends the command and says whether the car
    // already had the value; a refusal of the server or a failure is thrown.
    // A VIN or command name that is not well-formed is refused here.
    static bool sendBlocking(const CarCommand& command);
    // The same through a client of the caller's (its own time limits).
    static bool sendBlocking(const CarCommand& command, const API& api);

signals:
    // A run of this car started or ended.
    void busyChanged(const QString& vin);

private:
    explicit CommandRunner(AppModel& model);

    struct Run {
        std::string key;
        std::string vin;
        std::string busyName;
    };
    static std::string runKey(const CarCommand& command);
    void end(const std::string& key, const std::string& vin);

    AppModel& model_;
    std::vector<Run> runs_;  // started, not yet ended (a refresh after counts)
    TaskGroup tasks_{this};
};

}  // namespace qv::app::commands
