#include "app/controls/CommandCatalogueLoad.h"

#include <QPointer>
#include <exception>
#include <utility>

#include "app/services/CarCommandService.h"

namespace qv::app::pages {

CommandCatalogueLoad::CommandCatalogueLoad(std::function<void()> arrived) : arrived_(std::move(arrived)) {}

void CommandCatalogueLoad::hold(std::vector<CommandSpec> catalogue) {
    catalogue_ = std::move(catalogue);
    ++generation_;
    loaded_ = true;
}

void CommandCatalogueLoad::load(std::function<void()> done) {
    if (!catalogue_.empty()) {
        if (done) done();
        return;
    }
    loaded_ = false;
    QPointer<CommandCatalogueLoad> self(this);
    const auto finish = [self](std::vector<CommandSpec> list) {
        if (!self) return;
        self->hold(std::move(list));
        self->arrived_();
    };
    runner_.start([] { return CarCommandService::fetchCatalogue(); }, finish,
                  [finish](std::exception_ptr) { finish({}); },
                  [self, finish, done] {
                      if (self && !self->loaded_ && !self->runner_.isRunning()) finish({});
                      if (done) done();
                  });
}

void CommandCatalogueLoad::take(std::vector<CommandSpec> catalogue) {
    // Taken before the load is called off, which then has nothing to end.
    hold(std::move(catalogue));
    runner_.cancel();
}

}  // namespace qv::app::pages
