#pragma once
// What a page is made with: the models and services it may use. Deliberately
// not the router nor the application: a page asks for work through these and
// hears of changes through their signals.

#include <QString>
#include <functional>

namespace qv::app {

class AppModel;
class CarCommandService;
class PageRequests;

struct PageContext {
    AppModel& model;              // session, cars, selection
    PageRequests& requests;       // the requests handed to pages
    CarCommandService& commands;  // the command catalogue and sending
    // The intro's way out; `startDemo` when the member chose the live demo.
    std::function<void(bool startDemo)> finishIntro = {};
    // Shows another page of the window by its id ("drives"); null: none.
    std::function<void(const QString& pageId)> openPage = {};
};

}  // namespace qv::app
