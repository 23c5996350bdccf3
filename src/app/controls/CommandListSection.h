#pragma once
// The list of every command of the catalogue below the controls, in cards by
// section, filtered by the category chip and the search; the commands the
// controls above already cover, or the car cannot take now, are left out.

#include <QWidget>
#include <string>
#include <vector>

#include "core/model/Account.h"
#include "core/model/Command.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

class CommandListSection : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        const std::vector<CommandSpec>& catalogue;
        int catalogueGeneration = 0;  // a new catalogue is a new list
        const std::string& category;
        const std::string& query;
        const Latest* latest = nullptr;
        const Summary* summary = nullptr;
        bool permitted = false;
        bool fahrenheit = false;
        bool busy = false;  // a command of the car runs
    };
    explicit CommandListSection(const Inputs& inputs, QWidget* parent = nullptr);
    // What a list of these inputs shows, as a key (see ShownKey).
    static std::string shown(const Inputs& inputs);

signals:
    void commandOpened(const CommandSpec& spec);
};

}  // namespace qv::app::pages
