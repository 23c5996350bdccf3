#include "app/shell/PaletteActions.h"

#include <type_traits>

#include "app/model/ReadableText.h"
#include "app/page/PageRequest.h"

namespace qv::app::shell {

void runHitAction(const HitAction& action, PaletteHost& host) {
    std::visit(
        [&host](const auto& chosen) {
            using Kind = std::decay_t<decltype(chosen)>;
            if constexpr (std::is_same_v<Kind, hit::OpenPage>) {
                openPage(host, chosen.page);
            } else if constexpr (std::is_same_v<Kind, hit::OpenSetting>) {
                openSettingHit(host, chosen);
            } else if constexpr (std::is_same_v<Kind, hit::ChooseCar>) {
                chooseCar(host, chosen.car);
            } else if constexpr (std::is_same_v<Kind, hit::ChooseCommand>) {
                chooseCommand(host, chosen.command);
            } else if constexpr (std::is_same_v<Kind, hit::OpenWithQuery>) {
                openWithQuery(host, chosen.page, chosen.text);
            } else if constexpr (std::is_same_v<Kind, hit::OpenCharges>) {
                openWithQuery(host, Dest::charges, chosen.place.value_or(QString()));
            } else if constexpr (std::is_same_v<Kind, hit::OpenDrives>) {
                openWithQuery(host, Dest::drives, chosen.start ? *chosen.start : chosen.end.value_or(QString()));
            }
        },
        action);
}

void openPage(PaletteHost& host, Dest page) {
    host.router().go(page);
    host.closePalette();
}

void openSettingHit(PaletteHost& host, const hit::OpenSetting& chosen) {
    // A page pushed over the settings (the tunnel, the usage) is the entry's
    // own: its section only lists it.
    if (chosen.feature.page && host.router().open(QString::fromStdString(*chosen.feature.page), std::nullopt)) {
        host.closePalette();
        return;
    }
    openSetting(host, chosen.anchor);
}

DoorResult openSetting(PaletteHost& host, const QString& anchor) {
    // The section's area says which page shows it.
    DoorResult opened = host.router().openSettings(anchor);
    if (opened) host.closePalette();
    return opened;
}

void chooseCar(PaletteHost& host, const Vehicle& car) {
    host.model().selectCar(car.vin);
    host.closePalette();
}

void chooseCommand(PaletteHost& host, const CommandSpec& command) {
    // Decide on the server's own entry: what it says about arguments wins.
    const CommandSpec* known = CarCommandService::catalogueEntry(host.commandCatalogue(), command);
    if (!known) return;
    if (known->args && !known->args->empty()) {
        host.router().go(Dest::controls, PageRequest::command(QString::fromStdString(known->name), std::nullopt,
                                                              CommandSource::search));
        host.closePalette();
        return;
    }
    // Every command sent from the palette waits for the member's yes, whatever
    // its `confirm` says: one Return must never move a car.
    host.askToConfirm(*known);
}

void openWithQuery(PaletteHost& host, Dest page, const QString& text) {
    host.router().go(page, PageRequest::query(text));
    host.closePalette();
}

bool sendConfirmedCommand(PaletteHost& host, const CommandSpec& command) {
    const CommandSpec* known = CarCommandService::catalogueEntry(host.commandCatalogue(), command);
    const std::optional<Vehicle> car = host.model().selectedCar();
    if (!known || !car) return false;
    // The palette closes now: the runner tells a failure or a refusal in a notice.
    auto send = commands::carCommand(car->vin, known->name, {}, known->label.value_or(readableText(known->name)));
    send.scope = known->scope;
    host.commands().runner().run(send, commands::CommandCaller::palette);
    host.closePalette();
    return true;
}

QStringList keyHints() {
    return {QStringLiteral("↑↓ navigate"), QStringLiteral("↵ open"), QStringLiteral("esc close")};
}

}  // namespace qv::app::shell
