#pragma once
// A page pushed over the settings that loads as it comes on screen and
// again on the window's refresh. `P` is a widget made from the page context
// with a `load(RefreshCommand::Done)` whose callback may be left out.

#include <QWidget>
#include <utility>

#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"

namespace qv::app {

template <class P>
void addSettingsSubpage(PageRegistry& registry, const char* id, const QString& title, const QString& symbol) {
    PageEntry entry;
    entry.id = id;
    entry.title = title;
    entry.symbol = symbol;
    entry.section = PageSection::none;
    entry.parentPage = pageid::settings;
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* {
        auto* page = new P(context, parent);
        page->load();
        return page;
    };
    entry.refresh = refreshOf<P>([](P& page, RefreshCommand::Done done) { page.load(std::move(done)); });
    registry.add(std::move(entry));
}

}  // namespace qv::app
