#include "app/controls/CommandRoad.h"

#include <QPointer>
#include <QTimer>
#include <utility>

#include "app/controls/CommandCatalogue.h"
#include "app/model/AppModel.h"
#include "app/services/commands/CommandRunner.h"
#include "app/services/commands/CommandTexts.h"

namespace qv::app::pages {

namespace {

constexpr double kControlsNoteSeconds = 2.5;
constexpr double kControlsErrorSeconds = 6;
// A link's question left unanswered until its deadline.
constexpr std::string_view kNobodyAnswered = "nobody answered in time, so nothing was sent";

}  // namespace

void showControlsNote(AppModel& model, const std::string& text, bool isError) {
    model.postNotice({.kind = isError ? Notice::Kind::failure : Notice::Kind::info,
                      .text = text,
                      .detail = {},
                      .lasting = false,
                      .actionTitle = {},
                      .action = {},
                      .seconds = isError ? kControlsErrorSeconds : kControlsNoteSeconds});
}

CommandRoad::CommandRoad(QWidget* host, AppModel& model, commands::CommandRunner& runner)
    : model_(model), runner_(runner), confirmation_(std::make_unique<CommandConfirmation>(host)) {}

void CommandRoad::send(const std::string& name, const std::string& label, std::map<std::string, JSONValue> args) {
    const auto car = model_.selectedCar();
    if (!car) return;
    runner_.run(commands::carCommand(car->vin, name, std::move(args), label), commands::CommandCaller::controls);
}

bool CommandRoad::busy() const {
    const auto vin = model_.selectedVIN();
    return vin && runner_.isBusy(*vin);
}

void CommandRoad::run(const CommandSpec& spec, std::map<std::string, JSONValue> args, commands::CommandOrigin origin,
                      bool delay) {
    const std::string label = commandLabel(spec);
    if (!commands::needsConfirmation(spec, origin)) return send(spec.name, label, std::move(args));
    if (!delay || confirmDelayMs_ <= 0) return askToConfirm(spec.name, label, std::move(args), origin);
    QPointer<CommandRoad> self(this);
    QTimer::singleShot(confirmDelayMs_, this, [self, name = spec.name, label, args, origin] {
        if (self) self->askToConfirm(name, label, args, origin);
    });
}

void CommandRoad::askToConfirm(const std::string& name, const std::string& label, std::map<std::string, JSONValue> args,
                               commands::CommandOrigin origin) {
    const auto car = model_.selectedCar();
    const std::string carName = car ? commands::carTitle(*car) : std::string("the car");
    QPointer<CommandRoad> self(this);
    confirmation_->ask(
        {name, label, args, origin, carName},
        [self, name, label, args] {
            if (self) self->send(name, label, args);
        },
        [self, label] {
            if (self) showControlsNote(self->model_, commands::failedText(label, std::string(kNobodyAnswered)), true);
        });
}

void CommandRoad::runAntiMold(bool stop) {
    const auto car = model_.selectedCar();
    if (!car) return;
    runner_.run(commands::antiMoldRunOrStop(car->vin, stop), commands::CommandCaller::controls);
}

}  // namespace qv::app::pages
