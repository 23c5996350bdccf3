#pragma once
// What a page is made with: the models and services it may use, and the doors
// to other pages. Deliberately not the router nor the application: a page asks
// for work through these and hears of changes through their signals.

#include <QString>
#include <functional>
#include <optional>

#include "app/page/PageDoors.h"
#include "app/page/PageRequest.h"

namespace qv::app {

class AppModel;
class CarCommandService;
class PageRegistry;
class PageRequests;

struct PageContext {
    AppModel& model;              // session, cars, selection
    PageRequests& requests;       // the requests handed to pages
    CarCommandService& commands;  // the command catalogue and sending
    // The intro's way out; `startDemo` when the member chose the live demo.
    std::function<void(bool startDemo)> finishIntro = {};
    // The window's doors; null for a page shown on its own (every door is
    // then refused).
    PageDoors* doors = nullptr;
    // The window's pages, to name one (its title and symbol); null: none known.
    const PageRegistry* pages = nullptr;
    // Shows the intro again without signing the member out; null: no window.
    std::function<void()> replayIntro = {};

    // The doors (see PageDoors); each answers what became of it.
    DoorResult openPage(const QString& pageId, const std::optional<PageRequest>& request = std::nullopt) const;
    DoorResult openSettings(const QString& anchor) const;
    DoorResult pushPage(const QString& overPageId, const QString& subPageId) const;
    DoorResult back(const QString& subPageId) const;
};

}  // namespace qv::app
