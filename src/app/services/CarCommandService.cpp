#include "app/services/CarCommandService.h"

#include <QObject>
#include <QPointer>
#include <algorithm>

#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/Tasks.h"
#include "app/services/ReadableText.h"
#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/model/Command.h"
#include "core/net/API.h"
#include "core/task/Cancellation.h"
#include "core/url/Url.h"

namespace qv::app {

std::vector<CommandSpec> CarCommandService::fetchCatalogue() { return API::main().fetchCommands(); }

bool CarCommandService::isCommandName(const std::string& name) { return isValidCommandName(name); }

bool CarCommandService::sendBlocking(const std::string& vin, const std::string& command,
                                     const std::map<std::string, JSONValue>& arguments) {
    if (!isValidVin(vin) || !isValidCommandName(command)) throw std::invalid_argument("Not a valid car or command.");
    return API::main().sendCommand(vin, command, arguments).already.value_or(false);
}

bool CarCommandService::mayCommand(const Summary* summary, const Vehicle* car, bool isAdmin) {
    if (!summary || !summary->tesla || !summary->tesla->connected.value_or(false)) return false;
    // The demo's cars are shown, never commanded.
    if (summary->settings && summary->settings->user && summary->settings->user->demo.value_or(false)) return false;
    if (car && car->can_control == false && !isAdmin) return false;
    const auto& scopes = summary->tesla->scopes;
    if (!scopes || scopes->empty()) return true;
    return std::any_of(scopes->begin(), scopes->end(), [](const std::string& s) { return s.ends_with("_cmds"); });
}

namespace {
constexpr const char* kDemoCommandRefusal = "Commands are turned off in the demo.";

void requireVin(const std::string& vin) {
    if (!isValidVin(vin)) throw std::invalid_argument("Not a valid car.");
}
}  // namespace

void CarCommandService::startAntiMold(const std::string& vin) {
    requireVin(vin);
    API::main().startAntiMold(vin);
}

void CarCommandService::stopAntiMold(const std::string& vin) {
    requireVin(vin);
    API::main().stopAntiMold(vin);
}

void CarCommandService::setAntiMoldEnabled(const std::string& vin, bool enabled) {
    requireVin(vin);
    API::main().updateAntiMold(vin, {{"enabled", JSONValue::boolean(enabled)}});
}

bool CarCommandService::isVin(const std::string& vin) { return isValidVin(vin); }

const CommandSpec* CarCommandService::catalogueEntry(const std::vector<CommandSpec>& catalogue,
                                                     const CommandSpec& command) {
    for (const CommandSpec& known : catalogue)
        if (known.name == command.name) return isValidCommandName(known.name) ? &known : nullptr;
    return nullptr;
}

void CarCommandService::send(const std::string& vin, const CommandSpec& command, std::function<void()> done) {
    if (model_.isDemo()) {
        model_.postNotice(
            {.kind = Notice::Kind::failure,
             .text = command.label.value_or(readableText(command.name)) + " wasn\u2019t sent. " + kDemoCommandRefusal,
             .detail = {},
             .lasting = false});
        if (done) done();
        return;
    }
    QPointer<AppModel> owner(&model_);
    auto finish = [done] {
        if (done) done();
    };
    const std::string label = command.label.value_or(readableText(command.name));
    model_.actions().start(
        [vin, name = command.name] {
            try {
                API::main().sendCommand(vin, name, {});
            } catch (const Cancelled&) {
                // The session changed under way: silent, but the send still ends.
            }
        },
        finish,
        [owner, finish, label](std::exception_ptr error) {
            if (owner) {
                owner->reportFailure(error, "The command could not be sent.");
                // The palette that sent it has closed: say so where the member looks.
                const ErrorText text = describeError(error, "The command could not be sent.");
                owner->postNotice({.kind = Notice::Kind::failure,
                                   .text = label + " wasn\u2019t sent. " + text.sentence,
                                   .detail = text.detail,
                                   .lasting = false});
            }
            finish();
        });
}

void CarCommandService::send(const std::string& vin, const std::string& command,
                             std::map<std::string, JSONValue> arguments, std::function<void(bool already)> sent,
                             std::function<void(std::exception_ptr)> failed) {
    if (model_.isDemo()) {
        if (failed) failed(std::make_exception_ptr(std::runtime_error(kDemoCommandRefusal)));
        return;
    }
    model_.actions().start(
        [vin, command, arguments = std::move(arguments)] { return sendBlocking(vin, command, arguments); },
        [sent](bool already) {
            if (sent) sent(already);
        },
        [failed](std::exception_ptr error) {
            if (failed) failed(error);
        });
}

}  // namespace qv::app
