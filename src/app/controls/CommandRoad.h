#pragma once
// The one road of every command of the Controls page to the model's command
// runner, for the selected car: straight on, or once the member said yes to
// its question where the command asks first. The runner says whether a
// command of the car is under way, from here or elsewhere.

#include <QObject>
#include <map>
#include <memory>
#include <string>

#include "app/controls/CommandConfirmation.h"
#include "app/services/commands/CommandRules.h"
#include "core/model/Command.h"

class QWidget;

namespace qv::app {
class AppModel;
}

namespace qv::app::commands {
class CommandRunner;
}

namespace qv::app::pages {

// A toast of the page: a note, or a failure that stays longer.
void showControlsNote(AppModel& model, const std::string& text, bool isError);

class CommandRoad : public QObject {
    Q_OBJECT
public:
    CommandRoad(QWidget* host, AppModel& model, commands::CommandRunner& runner);

    void send(const std::string& name, const std::string& label, std::map<std::string, JSONValue> args);
    // Asks first where the command and its origin want it; `delay` lets a
    // closing sheet or an opening page finish before the question shows.
    void run(const CommandSpec& spec, std::map<std::string, JSONValue> args, commands::CommandOrigin origin,
             bool delay);
    void askToConfirm(const std::string& name, const std::string& label, std::map<std::string, JSONValue> args,
                      commands::CommandOrigin origin);
    void runAntiMold(bool stop);
    bool busy() const;

    design::AlertSheet* confirmation() const { return confirmation_->sheet(); }
    int confirmDelayMs() const { return confirmDelayMs_; }
    void setConfirmDelayMs(int ms) { confirmDelayMs_ = ms; }

private:
    AppModel& model_;
    commands::CommandRunner& runner_;
    std::unique_ptr<CommandConfirmation> confirmation_;
    int confirmDelayMs_ = 450;
};

}  // namespace qv::app::pages
