#pragma once
// The dashboard's cards by id: each built card lives in its own files in
// this folder, and one table entry here makes it. An id without an entry
// gets the page's placeholder.

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/model/Lenient.h"

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

// What the dashboard hands its cards.
struct DashCardHost {
    AppModel& model;
    // The member may command the selected car.
    std::function<bool()> canControl;
    // Sends a command through the dashboard, which reports the outcome.
    std::function<void(const std::string& command, std::map<std::string, JSONValue> args, const std::string& title)>
        send;
    // The cabin set point the dashboard holds (°C), and its delayed commit.
    std::function<double()> tempSet;
    std::function<void(double celsius)> commitTemp;
    // Opens another page ("settings") at an anchor ("antimold").
    std::function<void(const QString& pageId, const QString& anchor)> openPage;
};

// Null for an id that has no card of its own yet.
QWidget* makeDashCard(std::string_view id, const DashCardHost& host, QWidget* parent);

}  // namespace qv::app::pages
