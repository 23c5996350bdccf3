#pragma once
// The question a command asks before it goes: the window's own for a command
// of the page or the palette, the one every outsider's question reads as for
// a command a link handed over (told on the desktop, taken down unanswered
// after its deadline). One is open at a time: a new one takes the last down.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <string>

#include "app/kit/AlertSheet.h"
#include "app/kit/OutsideQuestions.h"
#include "app/services/commands/CommandRules.h"
#include "core/model/Lenient.h"

class QWidget;

namespace qv::app::pages {

class CommandConfirmation : public QObject {
    Q_OBJECT
public:
    struct Asked {
        std::string name;
        std::string label;
        std::map<std::string, JSONValue> args;
        commands::CommandOrigin origin;
        std::string carName;
    };

    explicit CommandConfirmation(QWidget* host);
    // A link's question still open would send nothing once answered: it goes too.
    ~CommandConfirmation() override;

    // `yes` runs once the member said yes; `unanswered` once a link's
    // question passed its deadline.
    void ask(const Asked& asked, std::function<void()> yes, std::function<void()> unanswered);
    design::AlertSheet* sheet() const { return sheet_; }

private:
    void withdraw();

    QWidget* host_;
    QPointer<design::AlertSheet> sheet_;
    design::OutsideQuestions::Withdraw withdrawAsked_;  // takes down a link's question still waiting to show
};

// Anti Mold wakes the car and takes over its climate a while: the member
// hears what it does before `run` starts it.
void askToRunAntiMold(QWidget* host, std::function<void()> run);

}  // namespace qv::app::pages
