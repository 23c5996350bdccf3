#include "app/shell/RootParts.h"

#include "app/shell/DemoBanner.h"
#include "app/shell/ImpersonationBanner.h"
#include "app/shell/SearchPalette.h"
#include "app/shell/Sidebar.h"
#include "app/shell/StatusStrip.h"
#include "app/shell/TeslaSetupBanner.h"
#include "app/shell/TopBar.h"

namespace qv::app::shell {

QWidget* makeSidebar(AppModel& model, Router& router, QWidget* parent) { return new Sidebar(model, router, parent); }

QWidget* makeTopBar(AppModel& model, Router& router, QWidget* parent) { return new TopBar(model, router, parent); }

QWidget* makeStatusStrip(AppModel& model, QWidget* parent) { return new StatusStrip(model, parent); }

QWidget* makeImpersonationBanner(AppModel& model, QWidget* parent) { return new ImpersonationBanner(model, parent); }

QWidget* makeDemoBanner(AppModel& model, QWidget* parent) { return new DemoBanner(model, parent); }

QWidget* makeTeslaSetupBanner(AppModel& model, QWidget* parent) { return new TeslaSetupBanner(model, parent); }

QWidget* makeSearchPalette(AppModel& model, Router& router, QWidget* parent) {
    return new SearchPalette(model, router, parent);
}

void focusSearchPalette(QWidget* palette) {
    if (auto* search = qobject_cast<SearchPalette*>(palette)) search->focusQuery();
}

}  // namespace qv::app::shell
