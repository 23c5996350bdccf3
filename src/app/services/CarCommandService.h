#pragma once
// Car commands as the pages and the shell share them: the server's command
// catalogue, its own entry for a command, and sending one to a car on the
// task utility. A failed send becomes the model's `lastError` in the text the
// member reads and a notice naming the command; a send that succeeded shows
// nothing (the car's values tell).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/model/Command.h"

namespace qv::app {

class AppModel;

class CarCommandService {
public:
    explicit CarCommandService(AppModel& model) : model_(model) {}

    // GET "/api/app/commands", blocking: workers only. Empty when the answer holds none.
    static std::vector<CommandSpec> fetchCatalogue();

    // The server's own entry for a command, by name: what it says (arguments,
    // confirmation) wins over a copy. Null when the catalogue has none, or
    // its name is no valid command name.
    // Outside input (a link) names commands and cars: only well-formed ones go on.
    static bool isCommandName(const std::string& name);
    static bool isVin(const std::string& vin);

    // Sends a command with its arguments, blocking: workers only. True when
    // the car already had that value; a refusal or failure is thrown.
    static bool sendBlocking(const std::string& vin, const std::string& command,
                             const std::map<std::string, JSONValue>& arguments);

    // Whether the member may command the car at all: not in the demo, the
    // Tesla link is up, the car is not view-only (an administrator always
    // controls), and the sign-in granted a command scope or lists no scopes.
    static bool mayCommand(const Summary* summary, const Vehicle* car, bool isAdmin);

    // Anti Mold of a car, blocking: workers only; a failure is thrown.
    static void startAntiMold(const std::string& vin);
    static void stopAntiMold(const std::string& vin);
    static void setAntiMoldEnabled(const std::string& vin, bool enabled);

    static const CommandSpec* catalogueEntry(const std::vector<CommandSpec>& catalogue, const CommandSpec& command);

    // The two sends below refuse in the demo before anything leaves.
    // Sends a command without arguments. The send belongs to the model, not
    // to whoever asked: it finishes after a palette has closed, and ends with
    // the model. `done` runs on the main thread either way.
    void send(const std::string& vin, const CommandSpec& command, std::function<void()> done = {});

    // Sends a command with its arguments for a page that reports the outcome
    // itself: `sent(already)` or `failed(error)` run on the main thread. The
    // send belongs to the model, so that it ends even when the page goes;
    // the page guards its own callbacks.
    void send(const std::string& vin, const std::string& command, std::map<std::string, JSONValue> arguments,
              std::function<void(bool already)> sent, std::function<void(std::exception_ptr)> failed);

private:
    AppModel& model_;
};

}  // namespace qv::app
