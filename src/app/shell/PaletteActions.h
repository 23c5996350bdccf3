#pragma once
// What choosing a row of the search palette does: open a page (with its
// search seeded, or at a settings section), select a car, hand a command to
// the Controls page, or ask the member to confirm a command and then send it
// to the selected car. Pages get their part as requests through the router.

#include <QStringList>
#include <functional>
#include <vector>

#include "app/model/AppModel.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "app/shell/SearchHits.h"
#include "core/model/Command.h"

namespace qv::app::shell {

// The palette as its actions see it.
class PaletteHost {
public:
    virtual ~PaletteHost() = default;
    virtual AppModel& model() = 0;
    virtual Router& router() = 0;
    virtual CarCommandService& commands() = 0;
    // Hides the palette (the router's `showSearch` goes false).
    virtual void closePalette() = 0;
    // Shows the confirmation for a command; it is sent only from there.
    virtual void askToConfirm(const CommandSpec& command) = 0;
    // The server's command list as the palette loaded it.
    virtual const std::vector<CommandSpec>& commandCatalogue() const = 0;
};

void runHitAction(const HitAction& action, PaletteHost& host);

void openPage(PaletteHost& host, Dest page);
// A catalogue entry of the settings: the page it names when the window has
// it (one pushed over the settings), else its section.
void openSettingHit(PaletteHost& host, const hit::OpenSetting& chosen);
// Refused, and the palette left open, for an anchor no section has.
DoorResult openSetting(PaletteHost& host, const QString& anchor);
void chooseCar(PaletteHost& host, const Vehicle& car);
// A command with arguments goes to the Controls page; any other asks for
// confirmation. A command the server's list does not hold is refused.
void chooseCommand(PaletteHost& host, const CommandSpec& command);
void openWithQuery(PaletteHost& host, Dest page, const QString& text);

// After the member confirmed: sends the command to the selected car through
// the command runner and closes the palette. Without a selected car, or for
// a command the server's list does not hold, nothing happens and the palette
// stays open; false then.
bool sendConfirmedCommand(PaletteHost& host, const CommandSpec& command);

// The palette foot's hints.
QStringList keyHints();

}  // namespace qv::app::shell
