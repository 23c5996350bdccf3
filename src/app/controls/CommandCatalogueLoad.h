#pragma once
// The server's catalogue of commands, as the Controls page loads it: one load
// at a time, a new one replacing the running one. A failed load is an empty
// catalogue, and so is one that ended without an answer with no other load
// after it: the next trigger tries again.

#include <QObject>
#include <functional>
#include <vector>

#include "app/model/Tasks.h"
#include "core/model/Command.h"

namespace qv::app::pages {

class CommandCatalogueLoad : public QObject {
    Q_OBJECT
public:
    // `arrived` hears of each catalogue a load brought, an empty one too.
    explicit CommandCatalogueLoad(std::function<void()> arrived);

    // Loads unless a catalogue is held; `done` hears of every end, also of a
    // load another one replaced.
    void load(std::function<void()> done = {});
    // A catalogue in hand (the gallery): as if the server had sent it, and the
    // running load called off. `arrived` is not told.
    void take(std::vector<CommandSpec> catalogue);

    const std::vector<CommandSpec>& catalogue() const { return catalogue_; }
    // Counts the catalogues held: a new one is made shown again.
    int generation() const { return generation_; }
    bool loaded() const { return loaded_; }

private:
    void hold(std::vector<CommandSpec> catalogue);

    std::function<void()> arrived_;
    std::vector<CommandSpec> catalogue_;
    int generation_ = 0;
    bool loaded_ = false;
    TaskRunner runner_{this};
};

}  // namespace qv::app::pages
