#include "app/shell/PaletteActions.h"

#include "app/model/ErrorText.h"
#include "app/model/Tasks.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/url/Url.h"

#include <QObject>

#include <type_traits>

namespace qv::app::shell {

namespace {

// Owns one command send; parented to the model so that it outlives the
// palette and dies (cancelling the send) with the model.
class CommandSend : public QObject {
public:
    explicit CommandSend(QObject* parent) : QObject(parent), runner_(this) {}
    TaskRunner& runner() { return runner_; }

private:
    TaskRunner runner_;
};

}  // namespace

void runHitAction(const HitAction& action, PaletteHost& host) {
    std::visit(
        [&host](const auto& chosen) {
            using Kind = std::decay_t<decltype(chosen)>;
            if constexpr (std::is_same_v<Kind, hit::OpenPage>) {
                openPage(host, chosen.page);
            } else if constexpr (std::is_same_v<Kind, hit::OpenSetting>) {
                openSetting(host, chosen.anchor);
            } else if constexpr (std::is_same_v<Kind, hit::ChooseCar>) {
                chooseCar(host, chosen.car);
            } else if constexpr (std::is_same_v<Kind, hit::ChooseCommand>) {
                chooseCommand(host, chosen.command);
            } else if constexpr (std::is_same_v<Kind, hit::OpenWithQuery>) {
                openWithQuery(host, chosen.query, chosen.page, chosen.text);
            } else if constexpr (std::is_same_v<Kind, hit::OpenCharges>) {
                openWithQuery(host, RouterQuery::charge, Dest::charges, chosen.place.value_or(QString()));
            } else if constexpr (std::is_same_v<Kind, hit::OpenDrives>) {
                openWithQuery(host, RouterQuery::drive, Dest::drives,
                              chosen.start ? *chosen.start : chosen.end.value_or(QString()));
            }
        },
        action);
}

void openPage(PaletteHost& host, Dest page) {
    host.router().go(page);
    host.closePalette();
}

void openSetting(PaletteHost& host, const QString& anchor) {
    host.router().setSettingsAnchor(anchor);
    host.router().go(Dest::settings);
    host.closePalette();
}

void chooseCar(PaletteHost& host, const Vehicle& car) {
    host.model().selectCar(car.vin);
    host.closePalette();
}

const CommandSpec* catalogueCommand(const std::vector<CommandSpec>& catalogue, const CommandSpec& command) {
    for (const CommandSpec& known : catalogue)
        if (known.name == command.name) return isValidCommandName(known.name) ? &known : nullptr;
    return nullptr;
}

void chooseCommand(PaletteHost& host, const CommandSpec& command) {
    // Decide on the server's own entry: what it says about arguments wins.
    const CommandSpec* known = catalogueCommand(host.commandCatalogue(), command);
    if (!known) return;
    if (known->args && !known->args->empty()) {
        host.router().setPendingArgument(std::nullopt);
        host.router().setPendingCommand(QString::fromStdString(known->name));
        host.router().go(Dest::controls);
        host.closePalette();
        return;
    }
    // Every command sent from the palette waits for the member's yes, whatever
    // its `confirm` says: one Return must never move a car.
    host.askToConfirm(*known);
}

void openWithQuery(PaletteHost& host, RouterQuery query, Dest page, const QString& text) {
    // The query first: a page seeds the moment the stamp moves.
    host.router().setQuery(query, text);
    host.router().raiseQueryStamp();
    host.router().go(page);
    host.closePalette();
}

bool sendConfirmedCommand(PaletteHost& host, const CommandSpec& command) {
    const CommandSpec* known = catalogueCommand(host.commandCatalogue(), command);
    const std::optional<Vehicle> car = host.model().selectedCar();
    if (!known || !car) return false;
    sendCommandTask(host.model(), car->vin, *known);
    host.closePalette();
    return true;
}

void sendCommandTask(AppModel& model, const std::string& vin, const CommandSpec& command, std::function<void()> done) {
    auto* send = new CommandSend(&model);
    QPointer<AppModel> owner(&model);
    auto finish = [send, done] {
        if (done) done();
        send->deleteLater();
    };
    send->runner().start(
        [vin, name = command.name] {
            try {
                API::main().sendCommand(vin, name, {});
            } catch (const Cancelled&) {
                // The session changed under way: silent, but the send still ends.
            }
        },
        finish,
                         [owner, finish](std::exception_ptr error) {
                             if (owner) owner->setLastError(errorDescription(error, "The command could not be sent."));
                             finish();
                         });
}

QStringList keyHints() {
    return {QStringLiteral("↑↓ navigate"), QStringLiteral("↵ open"), QStringLiteral("esc close")};
}

}  // namespace qv::app::shell
