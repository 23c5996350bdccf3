#include "app/services/commands/CommandRunner.h"

#include <QPointer>
#include <algorithm>
#include <stdexcept>

#include "app/model/AppModel.h"
#include "app/model/WriteOutcome.h"
#include "core/json/Json.h"
#include "core/net/API.h"
#include "core/net/AutomationsCalls.h"
#include "core/net/CommandCalls.h"
#include "core/task/Cancellation.h"
#include "core/url/Url.h"

namespace qv::app::commands {

namespace {
constexpr const char* kRunnerName = "qv.commandRunner";
}  // namespace

CarCommand antiMoldRunOrStop(std::string vin, bool running) {
    return {.kind = running ? CarCommand::Kind::antiMoldStop : CarCommand::Kind::antiMoldStart,
            .vin = std::move(vin),
            .label = "Anti Mold",
            .refreshAfter = true};
}

CarCommand antiMoldAfterDrives(std::string vin, bool on) {
    return {.kind = CarCommand::Kind::antiMoldAuto,
            .vin = std::move(vin),
            .label = "Anti Mold",
            .autoOn = on,
            .refreshAfter = true};
}

CommandRunner::CommandRunner(AppModel& model) : QObject(&model), model_(model) {
    setObjectName(QString::fromLatin1(kRunnerName));
}

CommandRunner& CommandRunner::of(AppModel& model) {
    if (auto* runner = model.findChild<CommandRunner*>(QString::fromLatin1(kRunnerName), Qt::FindDirectChildrenOnly))
        return *runner;
    return *new CommandRunner(model);
}

std::string CommandRunner::runKey(const CarCommand& command) {
    std::string key = command.vin + '/' + command.busyName();
    if (command.isAntiMold()) return key;  // one Anti Mold request of a car at a time
    if (eachPressCounts(command.name)) {
        static std::uint64_t press = 0;  // main thread only
        return key + '#' + std::to_string(++press);
    }
    for (const auto& [name, value] : command.arguments) key += '/' + name + '=' + dumpJson(value.toJson());
    return key;
}

std::optional<Refusal> CommandRunner::refusalFor(const std::string& vin,
                                                 const std::optional<std::string>& scope) const {
    const std::vector<Vehicle> cars = model_.vehicles();
    const auto car = std::find_if(cars.begin(), cars.end(), [&](const Vehicle& each) { return each.vin == vin; });
    const auto& summary = model_.summary();
    return commandRefusal(
        {summary ? &*summary : nullptr, car == cars.end() ? nullptr : &*car, model_.isAdmin(), model_.isDemo()}, scope);
}

bool CommandRunner::isBusy(const std::string& vin) const {
    return std::any_of(runs_.begin(), runs_.end(), [&](const Run& run) { return run.vin == vin; });
}

bool CommandRunner::isBusy(const std::string& vin, const std::string& busyName) const {
    return std::any_of(runs_.begin(), runs_.end(),
                       [&](const Run& run) { return run.vin == vin && run.busyName == busyName; });
}

bool CommandRunner::sendBlocking(const CarCommand& command) { return sendBlocking(command, API::main()); }

bool CommandRunner::sendBlocking(const CarCommand& command, const API& api) {
    if (!isValidVin(command.vin)) throw std::invalid_argument("Not a valid car.");
    switch (command.kind) {
        case CarCommand::Kind::command:
            if (!isValidCommandName(command.name)) throw std::invalid_argument("Not a valid command.");
            return sendCommand(api, command.vin, command.name, command.arguments).already.value_or(false);
        case CarCommand::Kind::antiMoldStart:
            startAntiMold(api, command.vin);
            return false;
        case CarCommand::Kind::antiMoldStop:
            stopAntiMold(api, command.vin);
            return false;
        case CarCommand::Kind::antiMoldAuto:
            updateAntiMold(api, command.vin, {{"enabled", JSONValue::boolean(command.autoOn)}});
            return false;
    }
    return false;
}

CommandRunner::Start CommandRunner::run(const CarCommand& command, CommandCaller caller, QObject* receiver,
                                        Finished finished) {
    if (!model_.hasCar(command.vin)) return Start::unknownCar;
    if (const auto refusal = refusalFor(command.vin, command.scope)) {
        const CommandOutcome outcome{.kind = CommandOutcome::Kind::refused, .error = {}, .refusal = refusal};
        if (auto notice = outcomeNotice(command, caller, outcome)) model_.postNotice(std::move(*notice));
        return Start::refused;
    }
    const std::string key = runKey(command);
    if (std::any_of(runs_.begin(), runs_.end(), [&](const Run& run) { return run.key == key; }))
        return Start::alreadyRunning;
    runs_.push_back({key, command.vin, command.busyName()});
    emit busyChanged(QString::fromStdString(command.vin));

    // Ends the run: the caller's notice, the refresh when asked, then the
    // busy state and the caller's own step.
    const bool guarded = receiver != nullptr;
    QPointer<QObject> guard(receiver);
    QPointer<CommandRunner> self(this);
    auto conclude = [self, command, caller, key, guarded, guard, finished](const CommandOutcome& outcome) {
        if (!self) return;
        if (auto notice = outcomeNotice(command, caller, outcome)) self->model_.postNotice(std::move(*notice));
        auto close = [self, command, key, guarded, guard, finished, outcome] {
            if (!self) return;
            self->end(key, command.vin);
            if (finished && (!guarded || guard)) finished(outcome);
        };
        if (outcome.succeeded() && command.refreshAfter)
            self->model_.refresh(0, close);
        else
            close();
    };
    tasks_.startOnce(
        key,
        [command]() -> std::optional<bool> {
            try {
                return sendBlocking(command);
            } catch (const Cancelled&) {
                return std::nullopt;  // the session changed under it: nothing to say, but the run ends
            }
        },
        [conclude](std::optional<bool> already) {
            if (!already) return conclude({.kind = CommandOutcome::Kind::dropped});
            conclude({.kind = *already ? CommandOutcome::Kind::already : CommandOutcome::Kind::sent});
        },
        [self, conclude, command, caller](std::exception_ptr error) {
            if (!self) return;
            const std::string fallback = failureFallback(command, caller);
            // The palette has closed by now: the window's error line keeps what went wrong.
            if (caller == CommandCaller::palette) self->model_.reportFailure(error, fallback);
            // The car may have done it: its state, read again once the server
            // answers, shows what it did. A second press meanwhile would do it twice.
            AppModel* model = &self->model_;
            const WriteOutcome outcome = settleWrite(
                self->model_, self.data(), error, [model] { model->refresh(0); }, fallback);
            conclude({.kind = outcome.unknown() ? CommandOutcome::Kind::unknown : CommandOutcome::Kind::failed,
                      .error = outcome.text});
        });
    return Start::started;
}

void CommandRunner::end(const std::string& key, const std::string& vin) {
    std::erase_if(runs_, [&](const Run& run) { return run.key == key; });
    emit busyChanged(QString::fromStdString(vin));
}

}  // namespace qv::app::commands
