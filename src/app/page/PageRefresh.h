#pragma once
// The Refresh item's entry for a page made as `P`: `reload(page, done)` on
// it; a page of another type (a placeholder) has nothing to reload and is
// done at once.

#include <QWidget>
#include <utility>

#include "app/page/RefreshCommand.h"

namespace qv::app {

template <class P, class Reload>
auto refreshOf(Reload reload) {
    return [reload = std::move(reload)](QWidget* page, RefreshCommand::Done done) {
        if (auto* shown = qobject_cast<P*>(page))
            reload(*shown, std::move(done));
        else if (done)
            done();
    };
}

}  // namespace qv::app
